/*
 * Runs the import preview in two stages through examining_. glance parses only the preview and the
 * column guess. Once the draw columns are settled, readWhole scans the whole file and merges it
 * into a copy of the book to show what would change. Each option change calls refresh, which
 * raises the previous stop flag and starts a new glance. showExamination either fills the preview
 * table and column pickers and launches the whole read, or passes a finished whole read to
 * showReading. Only showReading enables 导入. After acceptance the owner takes reading() and
 * rules(). With historyStars above zero there is no book, and the reading itself is the result.
 */
#include "ui/draws/draw_import_dialog.h"

#include "backtest/history_text.h"
#include "ui/message_box.h"
#include "ui/user_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zorvane::ui {
namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The order of kPickerRoles is the order of every picker's items, so a picker index and a kRoles
// index mean the same role.
constexpr auto& kRoles = draws::kPickerRoles;

// Thrown from inside a reading that a newer one replaced, to stop it early.
struct Stopped {};

// The first stage of what the dialog shows: the preview alone, quick even for a long file.
DrawImportDialog::Examination glance(const std::string& bytes,
                                     const draws::ImportOptions& options) {
    DrawImportDialog::Examination seen;
    files::Result<draws::Preview> preview = draws::previewImport(bytes, options);
    // On failure seen.preview stays default-constructed and only problem is set; showExamination
    // treats an empty preview encoding as exactly this case.
    if (preview.ok()) {
        seen.preview = std::move(preview).value();
    } else {
        seen.problem = text(preview.reason());
    }
    return seen;
}

// The second, once the draw column is settled: the whole reading, and what merging it would do
// to `book`.
DrawImportDialog::Examination readWhole(DrawImportDialog::Examination seen,
                                        const std::string& bytes,
                                        const draws::ImportOptions& options,
                                        const draws::Book& book, const draws::MergeRules& rules,
                                        bool history, const std::atomic_bool& stop) {
    // whole is set first, so even a failed scan is routed by showExamination to showReading, which
    // then shows problem.
    seen.whole = true;
    std::vector<draws::ReadLine> lines;
    files::Result<draws::ImportReading> reading =
        draws::scanImport(bytes, options, [&](const draws::ReadLine& read) {
            if (stop.load(std::memory_order_relaxed)) {
                throw Stopped{};
            }
            lines.push_back(read);
        });
    if (!reading.ok()) {
        seen.problem = text(reading.reason());
        return seen;
    }
    reading->draws = std::move(lines);
    if (history) { // no book: what is read is what a backtest plays
        // Without a book, a change just means the file gave at least one draw.
        seen.changes = !reading->draws.empty();
        seen.refused = reading->refused;
        seen.reading = std::move(reading).value();
        return seen;
    }
    // The merge runs on a copy, so the shown book is never touched. changes compares entries
    // before and after: a file whose draws are all already in the book gives false, which keeps 导入
    // disabled.
    draws::Book trial = book;
    seen.trial = draws::mergeReading(trial, *reading, rules);
    seen.changes = trial.entries != book.entries;
    seen.refused = reading->refused;
    // Draws without an issue join the refusals, and all refusals are then sorted by line so they
    // read in file order.
    for (const auto& entry : reading->draws) {
        if (entry.entry.issue.empty()) {
            seen.refused.push_back({entry.line, "没有期号"});
        }
    }
    std::sort(
        seen.refused.begin(), seen.refused.end(),
        [](const draws::RefusedLine& a, const draws::RefusedLine& b) { return a.line < b.line; });
    seen.reading = std::move(reading).value();
    return seen;
}

} // namespace

// The file bytes and the book are held through shared pointers to const, so every examination
// handler shares them instead of copying a large file on each refresh.
DrawImportDialog::DrawImportDialog(QWidget* parent, const QString& fileName, std::string bytes,
                                   draws::Book current, int historyStars)
    : QDialog(parent), bytes_(std::make_shared<const std::string>(std::move(bytes))),
      current_(std::make_shared<const draws::Book>(std::move(current))),
      historyStars_(historyStars) {
    setObjectName("导入开奖对话框");
    setWindowTitle(QString("导入开奖数据 - %1").arg(QFileInfo(fileName).fileName()));
    resize(760, 560);

    encodingBox_ = new QComboBox(this);
    encodingBox_->setObjectName("组合框_导入编码");
    encodingBox_->addItems({"自动识别", "UTF-8", "GB18030 (GBK)"});
    padZeros_ = new QCheckBox("号码不足五位时在前面补0", this);
    padZeros_->setObjectName("复选框_补零");
    takeFileDraws_ = new QCheckBox("冲突时采用文件中的号码", this);
    takeFileDraws_->setObjectName("复选框_采用文件号码");
    replaceTyped_ = new QCheckBox("也替换手工录入的号码", this);
    replaceTyped_->setObjectName("复选框_替换手工");
    // replaceTyped starts disabled because it only matters while takeFileDraws is checked; rules()
    // applies the same condition.
    replaceTyped_->setEnabled(false);

    preview_ = new QTableWidget(this);
    preview_->setObjectName("表格_导入预览");
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->verticalHeader()->setDefaultSectionSize(24);

    guessNote_ = new QLabel(this);
    guessNote_->setObjectName("标签_导入猜测");
    guessNote_->setWordWrap(true);
    summary_ = new QLabel(this);
    summary_->setObjectName("标签_导入摘要");
    summary_->setWordWrap(true);
    refusedBox_ = new QPlainTextEdit(this);
    refusedBox_->setObjectName("编辑框_拒绝行");
    refusedBox_->setReadOnly(true);
    refusedBox_->setMaximumHeight(110);
    saveRefusedButton_ = new QPushButton("保存全部拒绝行…", this);
    saveRefusedButton_->setObjectName("按钮_保存拒绝行");
    importButton_ = new QPushButton("导入", this);
    importButton_->setObjectName("按钮_确认导入");
    importButton_->setDefault(true);
    auto* cancel = new QPushButton("取消", this);
    cancel->setObjectName("按钮_取消导入");

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel("编码：", this));
    options->addWidget(encodingBox_);
    options->addWidget(padZeros_);
    options->addStretch();
    auto* conflicts = new QHBoxLayout;
    conflicts->addWidget(takeFileDraws_);
    conflicts->addWidget(replaceTyped_);
    conflicts->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveRefusedButton_);
    buttons->addStretch();
    buttons->addWidget(importButton_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(
        new QLabel("前20行预览；在每列上方选择它是 期号、号码、日期 还是 忽略：", this));
    layout->addWidget(preview_, 1);
    layout->addWidget(guessNote_);
    layout->addLayout(conflicts);
    layout->addWidget(summary_);
    layout->addWidget(refusedBox_);
    layout->addLayout(buttons);

    // In history mode there is no merge into a book, so both conflict options are hidden and the
    // button reads 读入.
    if (historyStars_ > 0) {
        setWindowTitle(QString("读入开奖历史 - %1").arg(QFileInfo(fileName).fileName()));
        importButton_->setText("读入");
        takeFileDraws_->hide();
        replaceTyped_->hide();
    }

    connect(encodingBox_, &QComboBox::currentIndexChanged, this, [this] {
        chosen_.reset(); // other text, other columns: guess again
        refresh();
    });
    connect(padZeros_, &QCheckBox::toggled, this, &DrawImportDialog::refresh);
    // Unchecking takeFileDraws also unchecks replaceTyped, so a disabled box cannot keep a stale
    // tick.
    connect(takeFileDraws_, &QCheckBox::toggled, this, [this](bool on) {
        replaceTyped_->setEnabled(on);
        if (!on) {
            replaceTyped_->setChecked(false);
        }
        refresh();
    });
    connect(replaceTyped_, &QCheckBox::toggled, this, &DrawImportDialog::refresh);
    connect(saveRefusedButton_, &QPushButton::clicked, this, &DrawImportDialog::saveRefused);
    connect(importButton_, &QPushButton::clicked, this, &DrawImportDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first refresh starts a glance with the default options and no chosen columns.
    refresh();
}

DrawImportDialog::~DrawImportDialog() {
    if (stop_) {
        *stop_ = true; // the task waits for the reading as it goes: let it end at once
    }
}

draws::MergeRules DrawImportDialog::rules() const {
    // replaceTyped is true only when both boxes are checked, even if the second was left checked.
    return {.replaceImported = takeFileDraws_->isChecked(),
            .replaceTyped = takeFileDraws_->isChecked() && replaceTyped_->isChecked()};
}

QComboBox* DrawImportDialog::columnPicker(int column) const {
    return column >= 0 && column < static_cast<int>(pickers_.size())
               ? pickers_[static_cast<std::size_t>(column)]
               : nullptr;
}

std::optional<draws::Columns> DrawImportDialog::pickedColumns(QString& problem) const {
    std::vector<draws::ColumnRole> roles;
    for (const QComboBox* picker : pickers_) {
        // Each picker's index maps straight to a role through kRoles. columnsOfRoles decides
        // whether the combination holds and gives its reason when it does not.
        roles.push_back(kRoles[picker->currentIndex()]);
    }
    files::Result<draws::Columns> columns = draws::columnsOfRoles(roles);
    if (!columns) {
        problem = text(columns.reason());
        return std::nullopt;
    }
    return *columns;
}

void DrawImportDialog::choose(int column, draws::ColumnRole role) {
    // One column holds the issue and one the date: choosing one moves it there. The draw is one
    // column or a run of neighbours: a 号码 column apart from the chosen one is let go.
    const auto indexOf = [](draws::ColumnRole wanted) {
        return static_cast<int>(std::find(std::begin(kRoles), std::end(kRoles), wanted) -
                                std::begin(kRoles));
    };
    // Choosing 忽略 displaces nothing. For other roles, the range from low to high is left alone.
    // For 号码 it is the unbroken run of 号码 pickers around the clicked column: with columns 2, 3, 4
    // and 6 on 号码, choosing 3 keeps 2 to 4 and resets 6 to 忽略.
    if (role != draws::ColumnRole::Ignore) {
        int low = column;
        int high = column;
        if (role == draws::ColumnRole::Draw) {
            const auto isDraw = [&](int at) {
                return at >= 0 && at < static_cast<int>(pickers_.size()) &&
                       pickers_[static_cast<std::size_t>(at)]->currentIndex() ==
                           indexOf(draws::ColumnRole::Draw);
            };
            while (isDraw(low - 1)) {
                --low;
            }
            while (isDraw(high + 1)) {
                ++high;
            }
        }
        for (int other = 0; other < static_cast<int>(pickers_.size()); ++other) {
            QComboBox* picker = pickers_[static_cast<std::size_t>(other)];
            if ((other < low || other > high) && picker->currentIndex() == indexOf(role)) {
                // The blocker stops the reset picker from emitting its index change.
                const QSignalBlocker quiet(picker);
                picker->setCurrentIndex(indexOf(draws::ColumnRole::Ignore));
            }
        }
    }
    QString problem;
    // A valid combination becomes chosen_ and starts a new read. Otherwise the running read is
    // stopped, its result is discarded, and the reason replaces the guess note.
    if (auto columns = pickedColumns(problem)) {
        chosen_ = *columns;
        refresh();
        return;
    }
    if (stop_) {
        *stop_ = true;
    }
    examining_.drop(); // what it would show no longer fits the pickers
    reading_.reset();
    importButton_->setEnabled(false);
    guessNote_->setText(problem);
    summary_->clear();
}

void DrawImportDialog::refresh() {
    // Everything tied to the last reading is cleared first, so 导入 and saving refusals stay off
    // until a new reading arrives.
    reading_.reset();
    importButton_->setEnabled(false);
    saveRefusedButton_->setEnabled(false);
    refusedBox_->clear();
    summary_->setText("正在读取…");
    // The old flag is set, not replaced in place: the previous whole read holds its own copy of
    // the pointer and sees true, while the new flag starts false.
    if (stop_) {
        *stop_ = true;
    }
    stop_ = std::make_shared<std::atomic_bool>(false);
    // glance gets a copy of the options as they are now, so a later change to them is picked up
    // only by another refresh.
    examining_.start([bytes = bytes_, options = options()] { return glance(*bytes, options); });
}

draws::ImportOptions DrawImportDialog::options() const {
    draws::ImportOptions options;
    // Index 0 (自动识别), and any index other than 1 or 2, gives Guess.
    options.encoding = encodingBox_->currentIndex() == 1   ? draws::Encoding::Utf8
                       : encodingBox_->currentIndex() == 2 ? draws::Encoding::Gb18030
                                                           : draws::Encoding::Guess;
    options.padZeros = padZeros_->isChecked();
    options.columns = chosen_;
    // In history mode the options pass through historyImportOptions together with the star count.
    return historyStars_ > 0 ? historyImportOptions(historyStars_, options) : options;
}

void DrawImportDialog::showExamination(Outcome<Examination> outcome) {
    // An examination that produced no value at all is reported through its failure text in the
    // guess note.
    if (!outcome.value) {
        guessNote_->setText(outcome.failure);
        summary_->clear();
        refusedBox_->clear();
        return;
    }
    Examination& seen = *outcome.value;
    if (seen.whole) {
        showReading(seen);
        return;
    }
    const draws::Preview& preview = seen.preview;
    if (preview.encoding.empty()) { // not even a preview
        preview_->clear();
        preview_->setRowCount(0);
        preview_->setColumnCount(0);
        pickers_.clear();
        guessNote_->setText(seen.problem);
        summary_->clear();
        refusedBox_->clear();
        return;
    }
    // The pickers show the player's columns when chosen, else the file's guess. When the guess is
    // uncertain and nothing is chosen, the draw range becomes -1 so no picker marks 号码.
    draws::Columns shown = chosen_.value_or(preview.guess);
    if (!chosen_ && !preview.uncertainty.empty()) {
        // Not knowing which candidate is the draw, the pickers mark none: the player chooses.
        shown.drawFirst = shown.drawLast = -1;
    }
    // The table is as wide as the widest of the header and the preview rows: a header of 3 fields
    // over rows of up to 5 gives 5 columns.
    std::size_t width = preview.header.size();
    for (const auto& row : preview.rows) {
        width = std::max(width, row.size());
    }
    const int columns = static_cast<int>(width);
    // Pickers are rebuilt only when the width changes, so a refresh of the same width keeps the
    // same combo boxes and their connections.
    if (columns != static_cast<int>(pickers_.size())) {
        preview_->clear();
        preview_->setColumnCount(columns);
        // Row 0 holds the pickers, so data rows start at row 1.
        preview_->setRowCount(static_cast<int>(preview.rows.size()) + 1);
        pickers_.clear();
        for (int column = 0; column < columns; ++column) {
            auto* picker = new QComboBox(preview_);
            picker->setObjectName(QString("组合框_列%1").arg(column + 1));
            for (const draws::ColumnRole role : kRoles) {
                picker->addItem(text(draws::columnRoleName(role)));
            }
            preview_->setCellWidget(0, column, picker);
            pickers_.push_back(picker);
            connect(picker, &QComboBox::activated, this,
                    [this, column](int index) { choose(column, kRoles[index]); });
        }
    }
    preview_->setRowCount(static_cast<int>(preview.rows.size()) + 1);
    QStringList headers;
    for (int column = 0; column < columns; ++column) {
        const auto index = static_cast<std::size_t>(column);
        const QString name = index < preview.header.size() ? text(preview.header[index]) : "";
        headers << (name.isEmpty() ? QString("第%1列").arg(column + 1) : name);
        QComboBox* picker = pickers_[index];
        const QSignalBlocker quiet(picker);
        picker->setCurrentIndex(static_cast<int>(
            std::find(std::begin(kRoles), std::end(kRoles), draws::roleOf(shown, column)) -
            std::begin(kRoles)));
    }
    preview_->setHorizontalHeaderLabels(headers);
    QStringList lines{"列"};
    for (std::size_t row = 0; row < preview.rows.size(); ++row) {
        // Row labels use the file line numbers from the preview when present, else the 1-based
        // row; row 0 is labelled 列.
        lines << QString::number(row < preview.rowLines.size() ? preview.rowLines[row] : row + 1);
        for (int column = 0; column < columns; ++column) {
            const auto& fields = preview.rows[row];
            const auto index = static_cast<std::size_t>(column);
            preview_->setItem(
                static_cast<int>(row) + 1, column,
                new QTableWidgetItem(index < fields.size() ? text(fields[index]) : ""));
        }
    }
    preview_->setVerticalHeaderLabels(lines);

    QString note = QString("编码：%1").arg(text(preview.encoding));
    // While the draw column is uncertain and unchosen, the whole read is not started, and the
    // summary asks the player to pick the columns.
    if (!chosen_ && !preview.uncertainty.empty()) {
        guessNote_->setText(note + "。" + text(preview.uncertainty));
        summary_->setText(text(draws::kPickDrawColumns));
        refusedBox_->clear();
        return;
    }
    guessNote_->setText(note);
    // The preview is up; the whole file is read next, stopped by a newer reading.
    examining_.start([seen = std::move(seen), bytes = bytes_, book = current_, rules = rules(),
                      options = options(), history = historyStars_ > 0, stop = stop_]() mutable {
        return readWhole(std::move(seen), *bytes, options, *book, rules, history, *stop);
    });
}

void DrawImportDialog::showReading(Examination& seen) {
    QString note = QString("编码：%1").arg(text(seen.preview.encoding));
    if (!seen.reading) {
        guessNote_->setText(note + "。" + seen.problem);
        summary_->clear();
        refusedBox_->clear();
        return;
    }
    const draws::ImportReading& reading = *seen.reading;
    note += chosen_ ? "，按所选的列读入" : "，按猜测的列读入";
    // What the continuity check finds in the file itself, named, nothing invented.
    const auto named = [](const std::vector<std::string>& issues) {
        QStringList listed;
        for (std::size_t i = 0; i < issues.size() && i < 5; ++i) {
            listed << text(issues[i]);
        }
        return listed.join("、") + (issues.size() > 5 ? " 等" : "");
    };
    if (!reading.duplicateIssues.empty()) {
        note += QString("；文件中期号重复 %1 处：%2")
                    .arg(reading.duplicateIssues.size())
                    .arg(named(reading.duplicateIssues));
    }
    if (!reading.issuesOutOfOrder.empty()) {
        note += QString("；期号顺序颠倒 %1 处：%2")
                    .arg(reading.issuesOutOfOrder.size())
                    .arg(named(reading.issuesOutOfOrder));
    }
    if (!reading.datesBackwards.empty()) {
        note += QString("；日期倒退 %1 处：%2")
                    .arg(reading.datesBackwards.size())
                    .arg(named(reading.datesBackwards));
    }
    guessNote_->setText(note);
    // refused_ and conflicts_ are kept for saveRefused. The box shows every refusal but only the
    // first kConflictsShown conflicts, followed by a count of the rest.
    refused_ = std::move(seen.refused);
    QString summary = historyStars_ > 0 ? QString("读入 %1 期，拒绝 %2 行")
                                              .arg(reading.draws.size())
                                              .arg(reading.refused.size())
                                        : text(seen.trial.text());
    // Outside history mode, a merge that changes nothing says so, and 导入 stays disabled below.
    if (historyStars_ == 0 && !seen.changes) {
        summary += "；" + text(draws::kImportChangesNothing);
    }
    summary_->setText(summary);
    conflicts_ = std::move(seen.trial.conflicts);
    std::string listed = draws::describeRefused(refused_);
    for (std::size_t i = 0; i < conflicts_.size() && i < draws::kConflictsShown; ++i) {
        listed += "冲突 " + draws::describeConflict(conflicts_[i]) + "\n";
    }
    if (conflicts_.size() > draws::kConflictsShown) {
        listed +=
            "……另有" + std::to_string(conflicts_.size() - draws::kConflictsShown) + "个冲突\n";
    }
    refusedBox_->setPlainText(text(listed));
    saveRefusedButton_->setEnabled(!refused_.empty() || !conflicts_.empty());
    // reading_ is set only here, after everything else is shown, and it is what confirm requires.
    reading_ = std::move(seen.reading);
    importButton_->setEnabled(seen.changes);
}

void DrawImportDialog::confirm() {
    if (!reading_) {
        return;
    }
    // Replacing typed draws needs one more answer. Only choice 0 (替换) accepts; anything else
    // leaves the dialog open.
    if (rules().replaceTyped &&
        askChoice(this, "导入开奖数据", "文件中的号码将替换手工录入的号码，确定吗？",
                  {"替换", "取消"}, 1) != 0) {
        return;
    }
    accept();
}

void DrawImportDialog::saveRefused() {
    const QString file = QFileDialog::getSaveFileName(this, "保存拒绝行", "拒绝行.txt");
    if (file.isEmpty()) {
        return;
    }
    std::string all;
    // Unlike the box, the saved text lists every conflict, not only the first kConflictsShown.
    for (const auto& line : refused_) {
        all += "第" + std::to_string(line.line) + "行：" + line.reason + "\n";
    }
    for (const draws::Conflict& conflict : conflicts_) {
        all += "冲突 " + draws::describeConflict(conflict) + "\n";
    }
    QString reason;
    if (!writeUserFile(withDefaultExtension(file), QByteArray::fromStdString(all), reason)) {
        showWarning(this, "保存拒绝行", QString("无法保存 %1：%2").arg(file, reason));
    }
}

} // namespace zorvane::ui

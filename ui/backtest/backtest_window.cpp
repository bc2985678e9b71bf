/*
 * Reads a draw history on one background task and runs a backtest over it on another. busy()
 * refuses any new reading or run while either is working. A history comes from the paste box, from
 * a file through the preview dialog, from a file loaded directly, or from the draw book.
 * finishReading keeps a good history together with its text, star count and options, so
 * runBacktest can read it again when the scheme's star count has changed. finishBacktest fills the
 * table and charts and keeps the run in shown_. showReport builds the verdict and money lines from
 * shown_ and money_; the money settings come from keepMoneyIn and takeMoney. The outdated note
 * greys the shown result once the history changes after a run.
 */
#include "ui/backtest/backtest_window.h"

#include "draws/draw_book.h"
#include "draws/draw_import.h"

#include "ui/backtest/backtest_charts.h"
#include "ui/draws/draw_import_dialog.h"
#include "ui/user_files.h"
#include "ui/widgets/file_folders.h"
#include "ui/widgets/keyboard.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>

namespace zorvane::ui {

namespace {

// Why the history `text` named `name` was not read at all. When the reader cannot tell which
// column is the draw, the player is sent to the preview, where the pickers are.
QString historyRefusal(const QString& name, const History& history) {
    // This branch covers a reader that cannot tell which column holds the draw. It appends the
    // text about picking draw columns and points to 载入文件…, whose preview has the pickers.
    if (history.drawColumnsAsked) {
        return QString("%1：%2。%3（用 载入文件… 打开它的预览）")
            .arg(name, QString::fromStdString(history.encodingProblem),
                 QString::fromUtf8(draws::kPickDrawColumns.data(),
                                   static_cast<qsizetype>(draws::kPickDrawColumns.size())));
    }
    return QString("%1 %2").arg(name, QString::fromStdString(history.encodingProblem));
}

} // namespace

// The draws of the last backtest: line, label, draw, the number it stands for, the hit mark.
class BacktestTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A full model reset, so the view drops all old rows. draws and outcomes must be the same
    // length, because data reads both at each row.
    void show(std::vector<HistoryDraw> draws, std::vector<DrawOutcome> outcomes, int stars) {
        beginResetModel();
        draws_ = std::move(draws);
        outcomes_ = std::move(outcomes);
        stars_ = stars;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(draws_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 5;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ForegroundRole)) {
            return {};
        }
        const auto r = static_cast<std::size_t>(index.row());
        // The hit mark is read first, since both roles need it.
        const bool hit = outcomes_[r].hit;
        if (role == Qt::ForegroundRole) {
            // Only the result column is coloured, green for a hit and red for a miss.
            return index.column() == 4 ? QVariant(QColor(hit ? 0x007000 : 0xb00000)) : QVariant();
        }
        switch (index.column()) {
        case 0:
            return QString::number(draws_[r].line);
        case 1:
            return QString::fromStdString(draws_[r].label);
        case 2:
            return QString::fromStdString(draws_[r].digits);
        case 3:
            // The number is zero-padded to the star count: 7 at three stars shows as "007".
            return QString::number(outcomes_[r].number).rightJustified(stars_, '0');
        default:
            return hit ? QString("✓ 命中") : QString("✗ 未中");
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
            return {};
        }
        static const char* kHeaders[] = {"行", "期号", "开奖号码", "号码", "结果"};
        // section runs from 0 to 4 only, matching columnCount.
        return QString(kHeaders[section]);
    }

private:
    std::vector<HistoryDraw> draws_;
    std::vector<DrawOutcome> outcomes_;
    // 2 holds only until the first show sets the run's star count.
    int stars_ = 2;
};

BacktestWindow::BacktestWindow(QWidget* parent, SchemeSource scheme, const ConditionReader& kinds)
    : QWidget(parent, Qt::Window), scheme_(std::move(scheme)), kinds_(kinds) {
    setObjectName("历史回测窗口");
    setWindowTitle("历史回测");
    resize(900, 640);

    pasteBox_ = new QPlainTextEdit;
    pasteBox_->setObjectName("编辑框_历史");
    pasteBox_->setPlaceholderText("粘贴开奖历史，每行一期，例如：2026001 12345");
    bookButton_ = new QPushButton("读入开奖数据");
    bookButton_->setObjectName("按钮_读入开奖数据");
    bookButton_->setToolTip("用 开奖数据 里保存的全部开奖回测");
    // Stays off until setBook gives a book path.
    bookButton_->setEnabled(false);
    loadButton_ = new QPushButton("载入文件…");
    loadButton_->setObjectName("按钮_载入历史");
    readButton_ = new QPushButton("读入粘贴");
    readButton_->setObjectName("按钮_读入历史");
    cancelButton_ = new QPushButton("取消");
    cancelButton_->setObjectName("按钮_取消读入");
    cancelButton_->setToolTip("停止正在进行的读入");
    cancelButton_->setEnabled(false);
    positionsBox_ = new QComboBox;
    positionsBox_->setObjectName("组合框_回测位置");
    positionsBox_->addItems({"前", "中", "后"});
    // Index 2 is 后, so the last digits are used unless another position is chosen.
    positionsBox_->setCurrentIndex(2);
    positionsBox_->setToolTip("五位开奖号码对应少于五星时取前、中（仅三星）或后几位");
    runButton_ = new QPushButton("回测");
    runButton_->setObjectName("按钮_回测");
    progress_ = new QProgressBar;
    progress_->setObjectName("进度条_读入");
    progress_->setRange(0, 100);
    progress_->setValue(0);
    readCaption_ = new QLabel("尚未读入开奖历史");
    readCaption_->setObjectName("标签_读入结果");
    badLines_ = new QPlainTextEdit;
    badLines_->setObjectName("编辑框_错误行");
    badLines_->setReadOnly(true);
    badLines_->setMaximumHeight(70);
    badLines_->hide();
    summary_ = new QLabel;
    summary_->setObjectName("标签_回测摘要");
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outdatedNote_ = new QLabel("开奖历史或条件已改变，请重新回测");
    outdatedNote_->setObjectName("标签_回测过时");
    outdatedNote_->setStyleSheet("QLabel { color: rgb(160, 40, 0); background: rgb(255, 240, 200);"
                                 " border: 1px solid rgb(220, 180, 110); padding: 2px; }");
    outdatedNote_->hide();

    model_ = new BacktestTableModel(this);
    table_ = new QTableView;
    table_->setObjectName("表格_开奖");
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);

    charts_ = new BacktestCharts;

    verdictPanel_ = new QGroupBox("检验");
    verdictPanel_->setObjectName("分组_检验");
    verdictSummary_ = new QLabel;
    verdictSummary_->setObjectName("标签_检验结论");
    verdictSummary_->setWordWrap(true);
    verdictSummary_->setStyleSheet("QLabel { font-weight: bold; }");
    verdictFigures_ = new QLabel;
    verdictFigures_->setObjectName("标签_检验数字");
    verdictFigures_->setWordWrap(true);
    // The price box starts from money_'s default price; keepMoneyIn may replace it later.
    priceEdit_ = new QLineEdit(QString::fromStdString(yuanText(money_.price)));
    priceEdit_->setObjectName("编辑框_每注价格");
    priceEdit_->setMaximumWidth(90);
    priceEdit_->setToolTip("每注的价格，元");
    prizeEdit_ = new QLineEdit;
    prizeEdit_->setObjectName("编辑框_每注奖金");
    prizeEdit_->setMaximumWidth(90);
    prizeEdit_->setToolTip("每次命中的奖金，元；空着则按星数取直选奖金（组选须填写）");
    costOfDraw_ = new QLabel;
    costOfDraw_->setObjectName("标签_每期成本");
    moneyLines_ = new QLabel;
    moneyLines_->setObjectName("标签_检验金额");
    moneyLines_->setWordWrap(true);
    honesty_ = new QLabel;
    honesty_->setObjectName("标签_检验提醒");
    honesty_->setWordWrap(true);
    honesty_->setStyleSheet("QLabel { color: rgb(110, 110, 110); }");
    for (QLabel* label : {verdictSummary_, verdictFigures_, moneyLines_, honesty_}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    auto* moneyRow = new QHBoxLayout;
    moneyRow->addWidget(new QLabel("每注价格"));
    moneyRow->addWidget(priceEdit_);
    moneyRow->addWidget(new QLabel("元  每注奖金"));
    moneyRow->addWidget(prizeEdit_);
    moneyRow->addWidget(new QLabel("元"));
    moneyRow->addStretch(1);
    auto* panel = new QVBoxLayout(verdictPanel_);
    panel->addWidget(verdictSummary_);
    panel->addWidget(verdictFigures_);
    panel->addLayout(moneyRow);
    panel->addWidget(moneyLines_);
    panel->addWidget(honesty_);
    verdictPanel_->hide(); // until a backtest has run
    // With no run shown yet, this only sets the prize placeholder and clears the cost label.
    showReport();

    auto* commands = new QHBoxLayout;
    commands->addWidget(bookButton_);
    commands->addWidget(loadButton_);
    commands->addWidget(readButton_);
    commands->addWidget(cancelButton_);
    commands->addWidget(new QLabel("位置"));
    commands->addWidget(positionsBox_);
    commands->addWidget(runButton_);
    commands->addWidget(progress_, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(pasteBox_, 1);
    left->addLayout(commands);
    left->addWidget(readCaption_);
    left->addWidget(badLines_);
    left->addWidget(outdatedNote_);
    auto* resultStrip = new QHBoxLayout;
    resultStrip->addWidget(summary_, 1);
    resultStrip->addWidget(costOfDraw_);
    left->addLayout(resultStrip);
    left->addWidget(verdictPanel_);
    left->addWidget(table_, 2);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(charts_, 1);

    pressFocusedButtonOnEnter(this);
    // Tab moves the focus out of the paste box instead of typing a tab character.
    pasteBox_->setTabChangesFocus(true);
    connect(bookButton_, &QPushButton::clicked, this, &BacktestWindow::readBook);
    connect(loadButton_, &QPushButton::clicked, this, &BacktestWindow::chooseFile);
    connect(readButton_, &QPushButton::clicked, this, &BacktestWindow::readPasted);
    connect(cancelButton_, &QPushButton::clicked, this, &BacktestWindow::cancelReading);
    connect(runButton_, &QPushButton::clicked, this, &BacktestWindow::runBacktest);
    connect(charts_, &BacktestCharts::saveFailed, summary_, &QLabel::setText);
    connect(priceEdit_, &QLineEdit::editingFinished, this, &BacktestWindow::takeMoney);
    connect(prizeEdit_, &QLineEdit::editingFinished, this, &BacktestWindow::takeMoney);
    // The progress bar follows reading jobs only; backtest runs report no progress here.
    reading_.onProgress([this](int percent) { progress_->setValue(percent); });
}

BacktestWindow::~BacktestWindow() {
    // Raises the stop flag so a file load in progress ends early instead of being waited out in
    // full.
    cancelReading(); // the tasks wait for their jobs as they go
}

bool BacktestWindow::busy() const {
    return reading_.running() || running_.running();
}

void BacktestWindow::cancelReading() {
    *readingStop_ = true;
}

void BacktestWindow::closeEvent(QCloseEvent* event) {
    // A load must not outlive the window: the program ends with its windows.
    cancelReading();
    QWidget::closeEvent(event);
}

void BacktestWindow::setBusy(bool isBusy) {
    // The cancel button follows whether a reading runs, not the argument: a backtest cannot be
    // cancelled.
    cancelButton_->setEnabled(reading_.running());
    loadButton_->setEnabled(!isBusy);
    // The book button also needs a book path.
    bookButton_->setEnabled(!isBusy && !bookPath_.isEmpty());
    readButton_->setEnabled(!isBusy);
    runButton_->setEnabled(!isBusy);
}

void BacktestWindow::markOutdated() {
    // Only a shown result can go out of date; before the first run, nothing is greyed.
    setOutdated(resultShown_);
}

void BacktestWindow::setOutdated(bool outdated) {
    outdatedNote_->setVisible(outdated);
    summary_->setStyleSheet(outdated ? "QLabel { color: rgb(130, 130, 130); }" : "");
    verdictPanel_->setStyleSheet(outdated ? "QLabel { color: rgb(130, 130, 130); }" : "");
    table_->setStyleSheet(outdated ? "QTableView { color: rgb(130, 130, 130); }" : "");
}

void BacktestWindow::chooseFile() {
    const QString path = QFileDialog::getOpenFileName(
        this, "载入开奖历史", folderFor(FileKind::History), "文本文件 (*.txt *.csv);;所有文件 (*)");
    // An empty path means the dialog was cancelled. A chosen file goes to the preview dialog, not
    // straight to a reading.
    if (!path.isEmpty()) {
        rememberFolderOf(FileKind::History, path);
        previewFile(path);
    }
}

DrawImportDialog* BacktestWindow::previewFile(const QString& path) {
    // Returns nullptr when busy, when the file cannot be read, or when it is over the history
    // limit; otherwise it returns the dialog it opened.
    if (busy()) {
        return nullptr;
    }
    Outcome<std::string> bytes = readUserFile(path, files::kHistoryLimit);
    if (!bytes.value) {
        readCaption_->setText(
            QString("无法载入 %1：%2").arg(QDir::toNativeSeparators(path), bytes.failure));
        return nullptr;
    }
    const QString name = QFileInfo(path).fileName();
    // A file that comes back larger than the limit is refused with the too-large message, not cut
    // short.
    if (bytes.value->size() > files::kHistoryLimit) {
        readCaption_->setText(QString::fromStdString(historyTooLarge(name.toStdString())));
        return nullptr;
    }
    auto* dialog =
        new DrawImportDialog(this, path, std::move(*bytes.value), {}, scheme_().options.stars);
    // The dialog deletes itself when closed, so the window keeps no pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, name] {
        // Checked again on accept, because a reading or run may have started while the dialog was
        // open.
        if (busy()) {
            return;
        }
        historyAsked_ = true;
        historyOptions_ = dialog->options();
        historyOptions_.alsoDigits = 0; // the star count's, set again at each reading
        // The bytes and star count are taken when the dialog is accepted. The reading runs on the
        // pool with the options picked in the preview.
        startReading([text = dialog->bytes(), stars = scheme_().options.stars, name,
                      options = historyOptions_](
                         const ProgressReport& report) mutable -> Outcome<HistoryReading> {
            return {readText(report, std::move(text), stars, name, options), {}};
        });
    });
    dialog->show();
    return dialog;
}

void BacktestWindow::loadFile(const QString& path) {
    if (busy()) {
        return;
    }
    historyAsked_ = true;
    historyOptions_ = {};
    const int stars = scheme_().options.stars;
    // Each load gets a fresh stop flag, so a cancel aimed at an earlier load does not stop this
    // one.
    readingStop_ = std::make_shared<files::StopFlag>(false);
    startReading([path, stars,
                  stop = readingStop_](const ProgressReport& report) -> Outcome<HistoryReading> {
        const std::string name = QFileInfo(path).fileName().toStdString();
        files::ReadResult read = files::readFile(QFile::encodeName(path).toStdString(),
                                                 files::kHistoryLimit, stop.get());
        if (!read) {
            // ECANCELED comes from the stop flag being raised, so the reading ends as cancelled
            // rather than as an error.
            if (read.error() == ECANCELED) {
                return Outcome<HistoryReading>::failed("已取消读入");
            }
            // When the file is too big, the message includes its size if the reader could tell it.
            if (read.error() == EFBIG) {
                return Outcome<HistoryReading>::failed(QString::fromStdString(
                    read.failure().size >= 0 ? historyTooLarge(name, read.failure().size)
                                             : historyTooLarge(name)));
            }
            return Outcome<HistoryReading>::failed(
                QString("无法载入 %1：%2")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(read.reason())));
        }
        return {readText(report, std::move(*read), stars, QString::fromStdString(name)), {}};
    });
}

void BacktestWindow::setBook(const QString& path) {
    bookPath_ = path;
    bookButton_->setEnabled(!busy() && !bookPath_.isEmpty());
}

void BacktestWindow::showEvent(QShowEvent* event) {
    // historyAsked_ is set by every reading, so the book is read unasked only on the first show,
    // before the player has asked for any history.
    QWidget::showEvent(event);
    // Only a book that holds something is read unasked: without one the window waits for a file.
    if (!historyAsked_ && !bookPath_.isEmpty() && QFileInfo(bookPath_).size() > 0) {
        readBook();
    }
}

void BacktestWindow::readBook() {
    if (busy() || bookPath_.isEmpty()) {
        return;
    }
    historyAsked_ = true;
    historyOptions_ = {};
    // The book reading reports no progress, and its history keeps no text, so runBacktest never
    // reads it again for another star count.
    startReading([path = QFile::encodeName(bookPath_).toStdString()](
                     const ProgressReport&) -> Outcome<HistoryReading> {
        const files::Result<draws::Book> book = draws::BookFile(path).read();
        if (!book) {
            return Outcome<HistoryReading>::failed(QString::fromStdString(book.reason()));
        }
        if (book->entries.empty()) {
            return Outcome<HistoryReading>::failed(
                "开奖数据为空：请在 开奖数据 → 导入… 读入历史文件，或载入文件、粘贴开奖历史");
        }
        // Each entry labelled as a history's record is; five digits suit every star count, so
        // there is no text to read again.
        return {HistoryReading{historyOfBook(book->entries), {}, {}}, {}};
    });
}

void BacktestWindow::readPasted() {
    if (busy()) {
        return;
    }
    historyAsked_ = true;
    historyOptions_ = {};
    const int stars = scheme_().options.stars;
    startReading([text = pasteBox_->toPlainText().toStdString(),
                  stars](const ProgressReport& report) mutable -> Outcome<HistoryReading> {
        return {readText(report, std::move(text), stars, "粘贴的开奖历史"), {}};
    });
}

BacktestWindow::HistoryReading BacktestWindow::readText(const ProgressReport& report,
                                                        std::string text, int stars,
                                                        const QString& name,
                                                        const draws::ImportOptions& options) {
    // Progress is the share of the text read so far: 500 of 2000 bytes reports 25, and an empty
    // text reports 100.
    History history = readHistory(text, stars, options, [&report, &text](std::size_t done) {
        report(text.empty() ? 100
                            : static_cast<int>(100.0 * static_cast<double>(done) /
                                               static_cast<double>(text.size())));
    });
    QString problem;
    if (!history.encodingProblem.empty()) {
        problem = historyRefusal(name, history);
    }
    // text is moved out only after readHistory and its progress calls are done with it. A
    // non-empty problem means the whole reading is refused.
    return {std::move(history), std::move(text), std::move(problem)};
}

void BacktestWindow::startReading(
    std::function<Outcome<HistoryReading>(const ProgressReport&)> job) {
    // The star count is recorded when the reading starts, so runBacktest can tell whether the
    // scheme's count has changed since.
    historyStars_ = scheme_().options.stars;
    progress_->setValue(0);
    readCaption_->setText("读入中…");
    setBusy(true);
    reading_.start(std::move(job));
    // setBusy ran before the task started, when no reading was running yet, so the cancel button
    // is turned on here.
    cancelButton_->setEnabled(true);
}

void BacktestWindow::finishReading(Outcome<HistoryReading> outcome) {
    setBusy(false);
    progress_->setValue(100);
    // A failed reading changes nothing else: the last good history and any shown result stay.
    if (!outcome.value) {
        readCaption_->setText(outcome.failure);
        emit readingEnded();
        return;
    }
    if (!outcome.value->problem.isEmpty()) {
        // Refused whole, as a file that cannot be read is: the last history read stays.
        readCaption_->setText(outcome.value->problem);
        badLines_->clear();
        badLines_->hide();
        emit readingEnded();
        return;
    }
    // Only here is the history replaced, together with the text it was read from.
    history_ = std::move(outcome.value->history);
    historyText_ = std::move(outcome.value->text);
    QString caption =
        QString("读入 %1 期，跳过 %2 行").arg(history_->draws.size()).arg(history_->skippedLines);
    if (!history_->bad.empty()) {
        // Bad lines block a backtest; up to 200 of them are described in the box below.
        caption += QString("，%1 行无法读入（见下，须改正后才能回测）").arg(history_->bad.size());
        badLines_->setPlainText(QString::fromStdString(describeBadLines(*history_, 200)));
        badLines_->show();
    } else {
        badLines_->clear();
        badLines_->hide();
    }
    readCaption_->setText(caption);
    markOutdated(); // the last backtest ran over another history
    emit historyRead();
    emit readingEnded();
}

void BacktestWindow::runBacktest() {
    if (busy()) {
        return;
    }
    if (!history_) {
        summary_->setText("请先载入或粘贴开奖历史");
        return;
    }
    const Scheme scheme = scheme_();
    // A position word that is not recognised falls back to the last digits.
    const DrawPositions positions =
        positionsFromWord(positionsBox_->currentText().toStdString()).value_or(DrawPositions::Back);
    // A history read for another star count is read again: which field is the draw depends on it.
    std::optional<std::string> reread;
    // Only a history kept with its text is read again; a book history never is.
    if (historyStars_ != scheme.options.stars && !historyText_.empty()) {
        reread = historyText_;
    }
    setBusy(true);
    summary_->setText("回测中…");
    // The scheme, options and a copy of the history go into the job by value, so the job does not
    // read the window's members while it runs.
    running_.start([scheme, positions, reread, options = historyOptions_, history = *history_,
                    &kinds = kinds_]() mutable -> Outcome<BacktestRun> {
        if (reread) {
            history = readHistory(*reread, scheme.options.stars, options);
        }
        if (reread && !history.encodingProblem.empty()) {
            return Outcome<BacktestRun>::failed(historyRefusal("开奖历史", history));
        }
        // Any line that could not be read stops the run, and up to five of them are described in
        // the failure.
        if (!history.bad.empty()) {
            return Outcome<BacktestRun>::failed(
                QString("开奖历史有 %1 行无法读入：\n%2")
                    .arg(history.bad.size())
                    .arg(QString::fromStdString(describeBadLines(history, 5))));
        }
        if (history.draws.empty()) {
            return Outcome<BacktestRun>::failed("开奖历史中没有开奖号码");
        }
        BacktestResult result =
            zorvane::runBacktest(scheme.rows, scheme.options, kinds, history.draws, positions);
        // The draws move into the run for the table, and the star count and group choice go with
        // it for the report.
        return {BacktestRun{std::move(result), std::move(history.draws), scheme.options.stars,
                            scheme.options.groupSelection},
                {}};
    });
}

void BacktestWindow::finishBacktest(Outcome<BacktestRun> outcome) {
    setBusy(false);
    if (!outcome.value) {
        summary_->setText(outcome.failure);
        // After a failure, the table and charts still show the last good run, so they are greyed
        // only if one exists.
        setOutdated(resultShown_); // the table and charts are the last good run's
        emit backtestFinished();
        return;
    }
    const BacktestRun& run = *outcome.value;
    const BacktestResult& r = run.result;
    resultShown_ = true;
    setOutdated(false);
    summary_->setText(QString::fromStdString(r.summary()));
    model_->show(run.draws, r.draws, run.stars);
    // Widths from the rows in view and a bounded sample of the rest, so a long history costs no
    // more.
    table_->resizeColumnsToContents();
    if (!run.draws.empty()) { // the sample may stop short of the last, widest line number
        // The width needed for the last line number, plus the header margin on both sides.
        const int lineWidth =
            table_->fontMetrics().horizontalAdvance(QString::number(run.draws.back().line)) +
            2 * table_->style()->pixelMetric(QStyle::PM_HeaderMargin);
        table_->setColumnWidth(0, std::max(table_->columnWidth(0), lineWidth));
    }

    charts_->draw(r, run.stars);
    // r points into the outcome, so the run is moved into shown_ only after the model and charts
    // have used it.
    shown_ = std::move(*outcome.value);
    showReport();
    emit backtestFinished();
}

void BacktestWindow::keepMoneyIn(const QString& path) {
    moneyFile_ = path;
    // Settings are read up to 4096 bytes. When the file cannot be read, the current money_ stays.
    const files::ReadResult kept = files::readFile(QFile::encodeName(path).toStdString(), 4096);
    if (kept) { // settings that cannot be read are the defaults
        money_ = readMoneySettings(*kept);
    }
    priceEdit_->setText(QString::fromStdString(yuanText(money_.price)));
    // With no prize set, the box is empty, and the prize follows the star count as its placeholder
    // says.
    prizeEdit_->setText(money_.prize ? QString::fromStdString(yuanText(*money_.prize)) : QString());
    showReport();
}

void BacktestWindow::takeMoney() {
    std::string problem;
    const std::optional<Cents> price =
        readAmount(priceEdit_->text().toStdString(), "每注价格", kMaxPrice, problem);
    std::optional<Cents> prize;
    // The prize is read only when the price is valid and the prize box is not blank; a blank prize
    // means none is set.
    if (price && !prizeEdit_->text().trimmed().isEmpty()) {
        prize = readAmount(prizeEdit_->text().toStdString(), "每注奖金", kMaxPrize, problem);
    }
    if (!problem.empty()) {
        // showReport resets the money text and its style, so the problem is written and coloured
        // red after it.
        showReport();
        moneyLines_->setText(QString::fromStdString(problem));
        moneyLines_->setStyleSheet("QLabel { color: rgb(180, 0, 0); }");
        return;
    }
    const MoneySettings taken{*price, prize};
    // Unchanged settings write nothing and emit nothing.
    if (taken.price == money_.price && taken.prize == money_.prize) {
        showReport();
        return;
    }
    money_ = taken;
    if (!moneyFile_.isEmpty()) {
        const std::string path = QFile::encodeName(moneyFile_).toStdString();
        // The folder is created first, so a first save into a new folder can succeed.
        QDir().mkpath(QFileInfo(moneyFile_).absolutePath());
        // A setting that cannot be kept still holds while the window is open.
        (void)files::writeFile(path, moneySettingsText(money_), 4096);
    }
    showReport();
    emit moneyChanged();
}

void BacktestWindow::showReport() {
    // Clears the red style takeMoney may have left on the money lines.
    moneyLines_->setStyleSheet("");
    // The placeholder shows the default prize for the shown run's star count when the run is not a
    // group selection; otherwise it shows 直选按星数.
    prizeEdit_->setPlaceholderText(shown_ && !shown_->group
                                       ? QString("按星数：%1")
                                             .arg(QString::fromStdString(yuanText(
                                                 defaultPrize(shown_->stars, false).value_or(0))))
                                       : QString("直选按星数"));
    if (!shown_) {
        costOfDraw_->clear();
        return;
    }
    const BacktestReport report =
        reportBacktest(shown_->result, shown_->stars, shown_->group, money_);
    // Shows the number of bets per draw and their cost at the current price.
    costOfDraw_->setText(
        QString("%1注 %2")
            .arg(shown_->result.bets)
            .arg(QString::fromStdString(drawCostText(shown_->result.bets, money_.price))));
    verdictSummary_->setText(QString::fromStdString(report.verdict.all.summary()));
    QStringList figures;
    for (const std::string& line : report.figureLines()) {
        figures << QString::fromStdString(line);
    }
    verdictFigures_->setText(figures.join('\n'));
    QStringList money;
    for (const std::string& line : report.moneyLines()) {
        money << QString::fromStdString(line);
    }
    moneyLines_->setText(money.join('\n'));
    QStringList honesty;
    for (const std::string& line : honestyLines()) {
        honesty << "· " + QString::fromStdString(line);
    }
    honesty_->setText(honesty.join('\n'));
    // The panel is shown only once a run exists and stays visible after that.
    verdictPanel_->show();
}

bool BacktestWindow::saveChart(int index, const QString& path) {
    // The index follows BacktestCharts::save: 0 hits, 1 pass rates, 2 statistic, 3 rolling hit
    // rate.
    return charts_->save(index, path);
}

} // namespace zorvane::ui

#include "ui/draws/draw_book_window.h"

#include "ui/draws/draw_book_model.h"
#include "ui/draws/draw_import_dialog.h"
#include "ui/message_box.h"
#include "ui/user_files.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace zorvane::ui {
namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Puts `entry` back as it was, or removes `issue` when there was none.
draws::BookFile::Change restoring(std::string issue, std::optional<draws::DrawEntry> entry) {
    return [issue = std::move(issue), entry = std::move(entry)](draws::Book& book) {
        if (entry) {
            return draws::putEntry(book, *entry);
        }
        if (book.find(issue) == nullptr) {
            return files::Result<void>();
        }
        return draws::removeEntry(book, issue);
    };
}

std::optional<draws::DrawEntry> entryOf(const draws::Book& book, const std::string& issue) {
    const draws::DrawEntry* found = book.find(issue);
    return found ? std::optional(*found) : std::nullopt;
}

} // namespace

DrawBookWindow::DrawBookWindow(QWidget* parent, const QString& bookPath,
                               const QString& dialogFolder)
    : QWidget(parent, Qt::Window), file_(localFileName(bookPath)), dialogFolder_(dialogFolder) {
    setObjectName("开奖数据窗口");
    setWindowTitle("开奖数据");
    resize(560, 640);

    model_ = new DrawBookModel(this);
    table_ = new QTableView(this);
    table_->setObjectName("表格_开奖数据");
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fixed row heights keep 50,000 draws as quick to scroll as 50.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto button = [this](const char* caption, const char* name) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(name);
        return made;
    };
    QPushButton* addButton = button("添加…", "按钮_添加开奖");
    editButton_ = button("修改…", "按钮_修改开奖");
    deleteButton_ = button("删除", "按钮_删除开奖");
    undoButton_ = button("撤销", "按钮_撤销开奖");
    QPushButton* importButton = button("导入…", "按钮_导入开奖");
    QPushButton* exportButton = button("导出…", "按钮_导出开奖");
    status_ = new QLabel(this);
    status_->setObjectName("标签_开奖数据状态");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note_ = new QLabel(this);
    note_->setObjectName("标签_开奖数据提示");
    note_->setWordWrap(true);
    note_->setStyleSheet("QLabel { background: rgb(255, 236, 170); color: rgb(120, 40, 0); "
                         "padding: 2px 4px; }");
    note_->hide();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* each :
         {addButton, editButton_, deleteButton_, undoButton_, importButton, exportButton}) {
        buttons->addWidget(each);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(note_);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);

    connect(addButton, &QPushButton::clicked, this, &DrawBookWindow::addDraw);
    connect(editButton_, &QPushButton::clicked, this, &DrawBookWindow::editDraw);
    connect(deleteButton_, &QPushButton::clicked, this, &DrawBookWindow::deleteDraws);
    connect(undoButton_, &QPushButton::clicked, this, &DrawBookWindow::undoStep);
    connect(importButton, &QPushButton::clicked, this, &DrawBookWindow::chooseImport);
    connect(exportButton, &QPushButton::clicked, this, &DrawBookWindow::chooseExport);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DrawBookWindow::updateButtons);
    connect(table_, &QTableView::doubleClicked, this, &DrawBookWindow::editDraw);

    // The book is replaced whole on every write, so its folder is watched, not the file.
    watcher_ = new QFileSystemWatcher(this);
    watcher_->addPath(QFileInfo(bookPath).absolutePath());
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
            &DrawBookWindow::reloadIfChanged);
    reload();
}

const draws::Book& DrawBookWindow::book() const {
    return model_->book();
}

void DrawBookWindow::showBook(const draws::Book& book) {
    stamp_ = file_.stamp();
    model_->setBook(book);
    const auto& entries = book.entries;
    if (entries.empty()) {
        status_->setText("开奖数据为空：用 导入… 读入历史文件，或 添加… 录入一期");
    } else {
        status_->setText(QString("共 %1 期，第 %2 期至第 %3 期；%4")
                             .arg(entries.size())
                             .arg(text(entries.front().issue), text(entries.back().issue),
                                  text(draws::checkContinuity(book).text())));
    }
    updateButtons();
    emit bookChanged();
}

void DrawBookWindow::reload() {
    files::Result<draws::Book> book = file_.load();
    if (!book.ok()) {
        note(text(book.reason()));
        showBook({});
        return;
    }
    showBook(*book);
}

void DrawBookWindow::reloadIfChanged() {
    if (file_.stamp() == stamp_) {
        return;
    }
    reload();
    note("开奖数据已在别处修改，已重新载入");
}

bool DrawBookWindow::change(const QString& name, const draws::BookFile::Change& change,
                            draws::BookFile::Change undo) {
    files::Result<draws::Book> after = file_.update(change);
    if (!after.ok()) {
        showWarning(this, "开奖数据", QString("%1失败：%2").arg(name, text(after.reason())));
        return false;
    }
    if (undo) {
        steps_.push_back({name, std::move(undo)});
    }
    showBook(*after);
    return true;
}

namespace {

// Asks for one draw: its issue, number and date; `initial` fills the fields when editing.
std::optional<draws::DrawEntry> askEntry(QWidget* parent, const draws::DrawEntry* initial) {
    QDialog dialog(parent);
    dialog.setObjectName("开奖录入对话框");
    dialog.setWindowTitle(initial ? "修改开奖" : "添加开奖");
    auto* issue = new QLineEdit(&dialog);
    issue->setObjectName("编辑框_期号");
    auto* number = new QLineEdit(&dialog);
    number->setObjectName("编辑框_号码");
    number->setPlaceholderText("五位数字，如 01234");
    auto* date = new QLineEdit(&dialog);
    date->setObjectName("编辑框_日期");
    date->setPlaceholderText("YYYY-MM-DD，可不填");
    if (initial) {
        issue->setText(text(initial->issue));
        issue->setReadOnly(true);
        number->setText(text(initial->number));
        date->setText(text(initial->date));
    }
    auto* form = new QFormLayout(&dialog);
    form->addRow("期号", issue);
    form->addRow("号码", number);
    form->addRow("日期", date);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    box->button(QDialogButtonBox::Ok)->setObjectName("按钮_确定录入");
    form->addRow(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    draws::DrawEntry entry;
    entry.issue = draws::normalizedIssue(issue->text().trimmed().toStdString());
    if (entry.issue.empty()) {
        entry.issue = issue->text().trimmed().toStdString(); // refused by name below
    }
    entry.number = number->text().trimmed().toStdString();
    entry.date = date->text().trimmed().toStdString();
    entry.source = draws::Source::Typed;
    return entry;
}

} // namespace

void DrawBookWindow::addDraw() {
    std::optional<draws::DrawEntry> entry = askEntry(this, nullptr);
    if (!entry) {
        return;
    }
    const std::optional<draws::DrawEntry> before = entryOf(book(), entry->issue);
    if (before && askChoice(this, "添加开奖",
                            QString("第 %1 期已有号码 %2，替换为 %3 吗？")
                                .arg(text(entry->issue), text(before->number), text(entry->number)),
                            {"替换", "取消"}, 1) != 0) {
        return;
    }
    change(
        "添加", [entry = *entry](draws::Book& book) { return draws::putEntry(book, entry); },
        restoring(entry->issue, before));
}

void DrawBookWindow::editDraw() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.size() != 1) {
        return;
    }
    const draws::DrawEntry* current = model_->entryAt(rows.front().row());
    if (current == nullptr) {
        return;
    }
    const draws::DrawEntry before = *current;
    std::optional<draws::DrawEntry> entry = askEntry(this, &before);
    if (!entry || *entry == before) {
        return;
    }
    change(
        "修改", [entry = *entry](draws::Book& book) { return draws::putEntry(book, entry); },
        restoring(before.issue, before));
}

void DrawBookWindow::deleteDraws() {
    std::vector<draws::DrawEntry> gone;
    for (const QModelIndex& row : table_->selectionModel()->selectedRows()) {
        if (const draws::DrawEntry* entry = model_->entryAt(row.row())) {
            gone.push_back(*entry);
        }
    }
    if (gone.empty()) {
        return;
    }
    change(
        QString("删除 %1 期").arg(gone.size()),
        [gone](draws::Book& book) {
            for (const auto& entry : gone) {
                if (book.find(entry.issue) != nullptr) {
                    if (auto removed = draws::removeEntry(book, entry.issue); !removed.ok()) {
                        return removed;
                    }
                }
            }
            return files::Result<void>();
        },
        [gone](draws::Book& book) {
            for (const auto& entry : gone) {
                if (auto put = draws::putEntry(book, entry); !put.ok()) {
                    return put;
                }
            }
            return files::Result<void>();
        });
}

void DrawBookWindow::undoStep() {
    if (steps_.empty()) {
        return;
    }
    Step step = std::move(steps_.back());
    steps_.pop_back();
    if (!change("撤销" + step.name, step.undo, {})) {
        steps_.push_back(std::move(step)); // nothing was written: it can be tried again
    }
    updateButtons();
}

void DrawBookWindow::chooseImport() {
    const QString fileName = QFileDialog::getOpenFileName(
        this, "导入开奖数据", dialogFolder_, "开奖数据 (*.txt *.csv *.json *.tsv);;所有文件 (*)");
    if (!fileName.isEmpty()) {
        importFile(fileName);
    }
}

DrawImportDialog* DrawBookWindow::importFile(const QString& fileName) {
    Outcome<std::string> bytes = readUserFile(fileName, files::kHistoryLimit);
    if (!bytes.value) {
        showWarning(this, "导入开奖数据", QString("无法读取 %1：%2").arg(fileName, bytes.failure));
        return nullptr;
    }
    if (bytes.value->size() > files::kHistoryLimit) {
        showWarning(
            this, "导入开奖数据",
            QString("文件 %1 超过%2，未载入")
                .arg(QFileInfo(fileName).fileName(), text(files::limitText(files::kHistoryLimit))));
        return nullptr;
    }
    reloadIfChanged();
    if (importDialog_) {
        importDialog_->deleteLater();
    }
    importDialog_ = new DrawImportDialog(this, fileName, std::move(*bytes.value), book());
    connect(importDialog_, &QDialog::accepted, this, [this, dialog = importDialog_] {
        const draws::ImportReading reading = dialog->reading();
        const draws::MergeRules rules = dialog->rules();
        draws::MergeSummary summary;
        // The reading is merged into the book as it is when written, not as it was previewed.
        if (change("导入",
                   [&](draws::Book& book) {
                       summary = draws::mergeReading(book, reading, rules);
                       return files::Result<void>();
                   },
                   {})) {
            note("导入完成：" + text(summary.text()));
        }
        dialog->deleteLater();
    });
    importDialog_->open();
    return importDialog_;
}

bool DrawBookWindow::exportTo(const QString& fileName) {
    QString reason;
    if (!writeUserFile(fileName, QByteArray::fromStdString(draws::exportCsv(book())), reason)) {
        showWarning(this, "导出开奖数据", QString("无法保存 %1：%2").arg(fileName, reason));
        return false;
    }
    note(QString("已导出 %1 期到 %2").arg(book().entries.size()).arg(fileName));
    return true;
}

void DrawBookWindow::chooseExport() {
    const QString fileName =
        QFileDialog::getSaveFileName(this, "导出开奖数据", dialogFolder_, "CSV 文件 (*.csv)");
    if (!fileName.isEmpty()) {
        exportTo(fileName.endsWith(".csv", Qt::CaseInsensitive) ? fileName : fileName + ".csv");
    }
}

void DrawBookWindow::note(const QString& text) {
    note_->setText(text);
    note_->setVisible(!text.isEmpty());
}

void DrawBookWindow::updateButtons() {
    const qsizetype selected = table_->selectionModel()->selectedRows().size();
    editButton_->setEnabled(selected == 1);
    deleteButton_->setEnabled(selected > 0);
    undoButton_->setEnabled(!steps_.empty());
    undoButton_->setText(steps_.empty() ? "撤销" : "撤销" + steps_.back().name);
}

} // namespace zorvane::ui

/*
 * Builds the draw book window and routes each button to a BookEditor that works over a
 * BookFileStore for the book path. Every result returns through answered or showBook. These redraw
 * the model, status line, note and buttons from the editor and emit bookChanged. A folder watcher,
 * and a reloadIfChanged call before each import, keep the view in step with writes made elsewhere.
 * Imports open a DrawImportDialog preview, and its reading is merged only when the dialog is
 * accepted. Exports write the book the editor currently holds as CSV.
 */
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

} // namespace

// store_ is declared before editor_, so it is constructed first and editor_ can be bound to it in
// the initializer list.
DrawBookWindow::DrawBookWindow(QWidget* parent, const QString& bookPath,
                               const QString& dialogFolder)
    : QWidget(parent, Qt::Window), store_(localFileName(bookPath)), editor_(store_),
      dialogFolder_(dialogFolder) {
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

    // Each button gets both a caption and an object name. All are parented to the window, so Qt
    // deletes them with it.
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
    // Edit and delete depend on how many rows are selected, so every selection change runs
    // updateButtons again.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DrawBookWindow::updateButtons);
    connect(table_, &QTableView::doubleClicked, this, &DrawBookWindow::editDraw);

    // The book is replaced whole on every write, so its folder is watched, not the file.
    watcher_ = new QFileSystemWatcher(this);
    watcher_->addPath(QFileInfo(bookPath).absolutePath());
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
            &DrawBookWindow::reloadIfChanged);
    // The first read comes only after every widget exists, because showBook touches the model, the
    // labels and the buttons.
    editor_.reload();
    showBook();
}

const draws::Book& DrawBookWindow::book() const {
    return editor_.book();
}

void DrawBookWindow::showBook() {
    model_->setBook(editor_.book());
    status_->setText(text(editor_.statusText()));
    note(text(editor_.note()));
    updateButtons();
    // bookChanged is emitted on every redraw: after a local action, after a refused one, and after
    // a reload caused by another writer.
    emit bookChanged();
}

void DrawBookWindow::reloadIfChanged() {
    // The window redraws only when the editor reports that the book file actually changed, so
    // other files changing in the watched folder leave the view alone.
    if (editor_.reloadIfChanged()) {
        showBook();
    }
}

void DrawBookWindow::answered(const draws::BookAnswer& answer, const QString& title) {
    // The view is refreshed even for a refusal, so the status and note show what the editor now
    // holds before the warning appears.
    showBook();
    if (answer.kind == draws::BookAnswer::Kind::Refused) {
        showWarning(this, title, text(answer.text));
    }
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
    entry.issue = issue->text().trimmed().toStdString();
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
    // The first put does not overwrite. If the editor answers Ask, its text is shown, and only
    // choice 0 (替换) retries the same entry with overwrite. 取消, the default, drops the entry.
    draws::BookAnswer answer = editor_.put(*entry, false);
    if (answer.kind == draws::BookAnswer::Kind::Ask) {
        if (askChoice(this, "添加开奖", text(answer.text), {"替换", "取消"}, 1) != 0) {
            return;
        }
        answer = editor_.put(*entry, true);
    }
    answered(answer, "添加开奖");
}

void DrawBookWindow::editDraw() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // Editing needs exactly one selected row, so a double click while several rows are selected
    // does nothing.
    if (rows.size() != 1) {
        return;
    }
    const draws::DrawEntry* current = model_->entryAt(rows.front().row());
    if (current == nullptr) {
        return;
    }
    // The entry is copied before the dialog runs. The dialog's event loop can deliver a folder
    // change, and the reload that follows would replace the model's book and leave current
    // pointing into the old one.
    const draws::DrawEntry before = *current;
    const std::optional<draws::DrawEntry> entry = askEntry(this, &before);
    if (!entry) {
        return;
    }
    // The player chose this draw to change: its new number needs no second question.
    answered(editor_.put(*entry, true), "修改开奖");
}

void DrawBookWindow::deleteDraws() {
    std::vector<std::string> gone;
    // Issues are collected rather than row numbers, so the editor removes entries by key,
    // independent of the table's order.
    for (const QModelIndex& row : table_->selectionModel()->selectedRows()) {
        if (const draws::DrawEntry* entry = model_->entryAt(row.row())) {
            gone.push_back(entry->issue);
        }
    }
    if (gone.empty()) {
        return;
    }
    answered(editor_.remove(gone), "删除开奖");
}

void DrawBookWindow::undoStep() {
    // A refused undo is told in the note: it changed nothing, and says why.
    editor_.undo();
    // The view is redrawn whatever the undo answered, so the note the editor set for it is shown.
    showBook();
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
    // A read that succeeds but is longer than kHistoryLimit is still turned away here, with a
    // message naming the limit.
    if (bytes.value->size() > files::kHistoryLimit) {
        showWarning(
            this, "导入开奖数据",
            QString("文件 %1 超过%2，未载入")
                .arg(QFileInfo(fileName).fileName(), text(files::limitText(files::kHistoryLimit))));
        return nullptr;
    }
    // The book is read again before the dialog copies it, so the preview compares against the file
    // as it is now.
    reloadIfChanged();
    // Only one preview lives at a time. An older one still open is scheduled for deletion, and the
    // QPointer is null if it was already deleted.
    if (importDialog_) {
        importDialog_->deleteLater();
    }
    importDialog_ = new DrawImportDialog(this, fileName, std::move(*bytes.value), book());
    // The dialog is captured by value, so the handler acts on this dialog even after importDialog_
    // points to a newer one.
    connect(importDialog_, &QDialog::accepted, this, [this, dialog = importDialog_] {
        // The reading is merged into the book as it is when written, not as it was previewed.
        answered(editor_.import(dialog->reading(), dialog->rules()), "导入开奖数据");
        dialog->deleteLater();
    });
    // open() shows the dialog window-modal and returns at once, so importFile can hand the dialog
    // back to its caller.
    importDialog_->open();
    return importDialog_;
}

bool DrawBookWindow::exportTo(const QString& fileName) {
    QString reason;
    // exportCsv serialises the book the editor holds now; it does not read the file again.
    if (!writeUserFile(fileName, QByteArray::fromStdString(draws::exportCsv(book())), reason)) {
        showWarning(this, "导出开奖数据", QString("无法保存 %1：%2").arg(fileName, reason));
        return false;
    }
    // Success goes to the note. For example, exporting 1200 entries shows 已导出 1200 期到 followed by
    // the path.
    note(QString("已导出 %1 期到 %2").arg(book().entries.size()).arg(fileName));
    return true;
}

void DrawBookWindow::chooseExport() {
    const QString fileName =
        QFileDialog::getSaveFileName(this, "导出开奖数据", dialogFolder_, "CSV 文件 (*.csv)");
    if (!fileName.isEmpty()) {
        // .csv is appended only when missing, compared case-insensitively: data.CSV stays as it
        // is, and data becomes data.csv.
        exportTo(fileName.endsWith(".csv", Qt::CaseInsensitive) ? fileName : fileName + ".csv");
    }
}

void DrawBookWindow::note(const QString& text) {
    note_->setText(text);
    // An empty text hides the coloured banner, so clearing the note also removes its space in the
    // layout.
    note_->setVisible(!text.isEmpty());
}

void DrawBookWindow::updateButtons() {
    const qsizetype selected = table_->selectionModel()->selectedRows().size();
    // Edit needs exactly one row and delete at least one. Undo's enabled state and caption are
    // asked of the editor each time.
    editButton_->setEnabled(selected == 1);
    deleteButton_->setEnabled(selected > 0);
    undoButton_->setEnabled(editor_.canUndo());
    undoButton_->setText(text(editor_.undoCaption()));
}

} // namespace zorvane::ui

#pragma once
// 开奖数据: the player's draw book in a window of its own. A table of every draw, newest first;
// 添加, 修改 and 删除 a draw, and 导入… a history file through the import preview, each undone by
// 撤销; 导出… the book as CSV; a status line with the count, the first and last issue and the
// continuity check; and a note saying what the last action or undo did. The book's editor
// (draws/book_editor.h) decides all of it over the book file; the window forwards and draws. A
// change made by another window or the command line is noticed and shown.

#include "draws/book_editor.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QTableView;

namespace zorvane::ui {

class DrawBookModel;
class DrawImportDialog;

class DrawBookWindow : public QWidget {
    Q_OBJECT
public:
    DrawBookWindow(QWidget* parent, const QString& bookPath, const QString& dialogFolder);

    const draws::Book& book() const;
    // Opens the import preview for `fileName` (what 导入… does after its file dialog); null when
    // the file cannot be read, which is told.
    DrawImportDialog* importFile(const QString& fileName);
    // Writes the book as CSV to `fileName`; false, told, when it cannot.
    bool exportTo(const QString& fileName);
    // Reads the book again when the file changed since it was last read.
    void reloadIfChanged();

signals:
    // The book changed, here or elsewhere.
    void bookChanged();

private:
    // Draws the editor's book, status and note.
    void showBook();
    // Shows what an action came to; a refusal also in a message box titled `title`.
    void answered(const draws::BookAnswer& answer, const QString& title);
    void addDraw();
    void editDraw();
    void deleteDraws();
    void undoStep();
    void chooseImport();
    void chooseExport();
    void note(const QString& text);
    void updateButtons();

    draws::BookFileStore store_;
    draws::BookEditor editor_;
    QString dialogFolder_;
    DrawBookModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
    QPointer<DrawImportDialog> importDialog_;
};

} // namespace zorvane::ui

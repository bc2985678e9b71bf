#pragma once
// 开奖数据: the player's draw book in a window of its own. A table of every draw, newest first;
// 添加, 修改 and 删除 a draw, each undone by 撤销; 导入… a history file through the import
// preview; 导出… the book as CSV; and a status line with the count, the first and last issue and
// the continuity check. Every change goes through the book file under its lock, starting from
// the file as it is then, so a change made by another window or the command line is never lost;
// such a change is noticed and shown.

#include "draws/draw_book.h"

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
    struct Step {
        QString name;
        draws::BookFile::Change undo;
    };

    void showBook(const draws::Book& book);
    void reload();
    // Applies `change` to the book file; on success `undo` becomes the next 撤销.
    bool change(const QString& name, const draws::BookFile::Change& change,
                draws::BookFile::Change undo);
    void addDraw();
    void editDraw();
    void deleteDraws();
    void undoStep();
    void chooseImport();
    void chooseExport();
    void note(const QString& text);
    void updateButtons();

    draws::BookFile file_;
    QString dialogFolder_;
    std::string stamp_;
    std::vector<Step> steps_;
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

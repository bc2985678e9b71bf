#pragma once
// 导入开奖数据: the first 20 records of a history file under a picker per column (期号 / 号码 /
// 日期 / 忽略), set to the importer's guess; the encoding, zero padding and what to do with
// conflicts; and, before anything is written, what the import would do to the book as it
// stands: "新增 N，未变 N，冲突 N，拒绝 N" with the refused lines and each conflict (the book's
// draw and the file's). When the reader cannot tell which column is the draw, no column is
// marked 号码 and the dialog says "请为号码选列"; the player's pick is read at once. 导入 is
// enabled only when the import would change the book. Nothing is written here: the window
// merges the reading into the book when the dialog is accepted.
//
// A history may hold a million lines, so the file is read off the GUI thread each time an
// option changes; a newer reading stops the older one, and so does closing the dialog.

#include "draws/draw_book.h"
#include "draws/draw_import.h"
#include "ui/background_task.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zorvane::ui {

class DrawImportDialog : public QDialog {
    Q_OBJECT
public:
    // With `historyStars` (2 to 5) the dialog reads a history for 历史回测 instead: no book, no
    // conflicts; the history's options of that star count; the summary counts the draws read
    // and refused, and 读入 accepts it.
    DrawImportDialog(QWidget* parent, const QString& fileName, std::string bytes,
                     draws::Book current, int historyStars = 0);
    ~DrawImportDialog() override;

    // What the dialog shows for one setting of its options.
    struct Examination {
        draws::Preview preview;
        QString problem;    // why the file cannot be read with these options; empty when it can
        bool whole = false; // the whole file was read, not only the preview
        std::optional<draws::ImportReading> reading; // unset until the draw column is settled
        draws::MergeSummary trial;                   // the reading merged into a copy of the book
        bool changes = false;                        // whether the merge would change the book
        std::vector<draws::RefusedLine> refused;     // in line order, those without an issue too
    };

    // Whether a reading is under way; the import waits for it.
    bool examining() const { return examining_.running(); }

    // What was read, and the rules to merge it by; only after the dialog was accepted.
    const draws::ImportReading& reading() const { return *reading_; }
    draws::MergeRules rules() const;
    // The file and the options (encoding, columns, 补零) it is read with, as the controls say.
    const std::string& bytes() const { return *bytes_; }
    draws::ImportOptions options() const;

    // The picker over preview column `column` (objectName "组合框_列N", N from 1).
    QComboBox* columnPicker(int column) const;

private:
    void refresh();
    void showExamination(Outcome<Examination> outcome);
    void showReading(Examination& seen);
    void choose(int column, draws::ColumnRole role);
    void confirm();
    void saveRefused();
    // The columns the pickers say, or why they say none.
    std::optional<draws::Columns> pickedColumns(QString& problem) const;

    std::shared_ptr<const std::string> bytes_;
    std::shared_ptr<const draws::Book> current_;
    int historyStars_ = 0;                 // set when a history for 历史回测 is read
    std::optional<draws::Columns> chosen_; // set once the player picks a column
    std::optional<draws::ImportReading> reading_;
    std::vector<draws::RefusedLine> refused_;
    std::vector<draws::Conflict> conflicts_;

    QComboBox* encodingBox_ = nullptr;
    QCheckBox* padZeros_ = nullptr;
    QCheckBox* takeFileDraws_ = nullptr;
    QCheckBox* replaceTyped_ = nullptr;
    QTableWidget* preview_ = nullptr;
    std::vector<QComboBox*> pickers_;
    QLabel* guessNote_ = nullptr;
    QLabel* summary_ = nullptr;
    QPlainTextEdit* refusedBox_ = nullptr;
    QPushButton* saveRefusedButton_ = nullptr;
    QPushButton* importButton_ = nullptr;

    std::shared_ptr<std::atomic_bool> stop_; // the running reading's
    BackgroundTask<Examination> examining_{
        this, [this](Outcome<Examination> done) { showExamination(std::move(done)); }};
};

} // namespace zorvane::ui

#pragma once
// The merge tool window (号码合并工具): merges two typed lists and converts short numbers into
// longer ones. Owned by the main window, not modal.
//
// The boxes are read as they change: small texts at once, large pastes after a short pause on a
// worker thread, so typing and pasting stay responsive. An operation first brings a box whose
// reading is still pending up to date. The conversion runs on worker threads and shows its
// result when done; the window waits for its workers when it closes.

#include "merge/conversion_options.h"
#include "merge/list_merging.h"
#include "merge/list_reading.h"
#include "merge/merge_result_state.h"
#include "ui/background_task.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace zorvane::ui {

class CountWindow;
class ExportDialog;
class ResultBox;

class MergeWindow : public QWidget {
    Q_OBJECT
public:
    MergeWindow(QWidget* owner, ExportDialog& exporter);

    // The 计数 window, once opened (null before).
    CountWindow* countWindow() const;

signals:
    // A merge or a conversion has put its result and count on show.
    void resultShown();

private:
    // One of the boxes A and B with its count label and its list as last read.
    struct ListBox {
        merge::List name = merge::List::A;
        QPlainTextEdit* edit = nullptr;
        QLabel* countLabel = nullptr;
        QHBoxLayout* buttons = nullptr; // the caption row that takes 复制, 粘贴 and 清空
        merge::TypedList list;
        QTimer pause;
        bool pending = false; // the list is older than the text
        std::unique_ptr<BackgroundTask<merge::ListReading>> reader;
    };

    void buildListArea();
    void buildMergePage(QWidget* page);
    void buildConversionPage(QWidget* page);
    void buildResultArea();

    void boxChanged(ListBox& box);
    void readInBackground(ListBox& box);
    void readNow(ListBox& box);
    void applyReading(ListBox& box, merge::ListReading reading);
    void listButtonClicked(ListBox& box, const QString& action);

    void mergeClicked(merge::MergeOperation op);
    // Opens the 计数 window; a new one starts with lists A and B.
    void openCount();
    void showUnread(std::initializer_list<const ListBox*> boxes, std::string_view action);
    void showResult(const std::string& result, merge::MergeResultState::Source source);
    void recountResult();
    // Draws the result's status: a stale one grey, with its note.
    void showResultStatus();
    std::string resultText() const;
    void resultButtonClicked(const QString& action);
    void conversionSwitched(bool on);
    void convertClicked();
    void finishConversion(Outcome<std::string> outcome);

    void showOptions();
    void optionBoxClicked(int index);
    void smallButtonClicked(int tag);

    ExportDialog& exporter_;
    QPointer<CountWindow> countWindow_;
    ListBox boxA_;
    ListBox boxB_;
    QLabel* captionA_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    ResultBox* resultBox_ = nullptr;
    QLabel* resultCount_ = nullptr;
    QLabel* outdatedNote_ = nullptr;
    QLabel* unreadNote_ =
        nullptr; // what the last merge or conversion left out, in the core's words
    QTimer resultRecount_;
    bool showingResult_ = false;
    merge::MergeResultState resultState_; // whether the result on show is what its inputs give
    merge::MergeResultState::Source conversionSource_; // what the running conversion reads
    QCheckBox* conversionSwitch_ = nullptr;
    std::array<QPushButton*, 4> resultButtons_{};
    QComboBox* conversionItems_ = nullptr;
    QLabel* groupCaption_ = nullptr;
    std::array<QCheckBox*, merge::ConversionOptions::kBoxes> optionBoxes_{};
    merge::ConversionOptions options_;
    BackgroundTask<std::string> conversion_{
        this, [this](Outcome<std::string> outcome) { finishConversion(std::move(outcome)); }};
};

} // namespace zorvane::ui

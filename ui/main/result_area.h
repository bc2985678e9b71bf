#pragma once
// The result area: the result box (超级编辑框1) with 组号, 复制 and 导出 beside it, and the
// count (标签_注数), which sits on the command bar above. It draws the editor's result and hands
// the box's exact text to the clipboard or the save dialog (a run's numbers still on show go to
// the save dialog as their set); the run itself is the window's. While a run is under way the
// count says so and 组号 becomes 取消, which gives the run up.
//
// A result on show always belongs to the conditions on screen, or says that it does not: once
// they change, the numbers and the count go grey under the stale note until the next run, and
// 复制 or 导出 first asks whether to take the old numbers, run 组号 first, or cancel.

#include "editing/editor.h"
#include "ui/widgets/result_box.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace zorvane::ui {

class ExportDialog;

class ResultArea : public QWidget {
    Q_OBJECT
public:
    // Covers `parent` down to the result box's lower edge, so that its controls keep the
    // parent's coordinates; it goes under the parent's other children, none of which reach the
    // result box. The count label goes into `countHolder`, at its place on the command bar.
    ResultArea(QWidget* parent, QWidget* countHolder, ExportDialog& exporter);

    // Shows the editor's result: `result` is its numbers (null for none).
    void render(const editing::Snapshot& shown, const GenerationResult* result);
    bool isOutdated() const { return state_ == editing::ResultState::Stale; }
    QPushButton* generateButton() const { return generateButton_; }
    // A window grown by `extra`: the result box takes all of it, and 组号, 复制 and 导出 stay
    // beside the box's right edge.
    void setExtraRoom(QSize extra);

signals:
    void generateRequested();
    // 取消, which 组号 becomes while a run is under way.
    void cancelRequested();

private:
    void placeBox();
    void copyResult();
    void exportResult();
    // For a stale result: asks what to do. True to go on with the numbers on show; otherwise
    // `then` is done after the run that 先组号 starts, or never.
    bool takeStaleResult(const QString& verb, std::function<void()> then);

    ExportDialog& exporter_;
    ResultBox* box_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* outdatedNote_ = nullptr;
    QPushButton* generateButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QRect boxPlace_;
    editing::ResultState state_ = editing::ResultState::None;
    std::uint64_t shownRun_ = 0;     // the run whose numbers the box was given
    ResultBox::Content beforeRun_;   // what the box held when the run started
    std::function<void()> afterRun_; // a copy or export waiting for 组号
};

} // namespace zorvane::ui

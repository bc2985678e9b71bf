#pragma once
// The result area: the result box (超级编辑框1) with 组号, 复制 and 导出 beside it, and the
// count (标签_注数), which sits on the command bar above. The area shows what a run gave and
// hands the box's exact text to the clipboard or the save dialog (a run's numbers still on show
// go to the save dialog as their set); the run itself is the window's.
//
// A result on show always belongs to the conditions on screen, or says that it does not: once
// they change, the box and the count go grey under the note "条件已改变，请重新组号" until the
// next run. The numbers stay, and 复制 and 导出 still take them.

#include "ui/widgets/result_box.h"

#include <QString>
#include <QWidget>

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

    // An empty box and the count 0注. During a run, its result is dropped when it comes.
    void clear();
    // The conditions changed since the result on show was made (nothing happens while nothing
    // is shown). During a run, its result comes marked out of date.
    void markOutdated();
    bool isOutdated() const { return shown_ == Shown::Outdated; }
    // A run starts: the box empties and says so, and 组号 waits for the run.
    void showRunStarted();
    // The run's numbers and count.
    void showResult(const StarSet& numbers, const QString& count);
    // A failed run is never an empty list: the box shows again what it held before.
    void showRunFailed();

signals:
    void generateRequested();

private:
    enum class Shown { Nothing, Result, Outdated };
    void setShown(Shown shown);
    void showRunEnded();
    void copyResult();
    void exportResult();

    ExportDialog& exporter_;
    ResultBox* box_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* outdatedNote_ = nullptr;
    QPushButton* generateButton_ = nullptr;
    Shown shown_ = Shown::Nothing;
    // While a run is under way: what was on show before it, and what its result will be.
    bool running_ = false;
    ResultBox::Content beforeRun_;
    Shown beforeRunShown_ = Shown::Nothing;
    Shown runResult_ = Shown::Result; // Nothing: dropped
};

} // namespace zorvane::ui

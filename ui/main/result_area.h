#pragma once
// The result area: the result box (超级编辑框1) with 组号, 复制 and 导出 beside it, and the
// count (标签_注数), which sits on the command bar above. The area shows what a run gave and
// hands the box's exact text to the clipboard or the save dialog; the run itself is the
// window's.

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

    // An empty box and the count 0注.
    void clear();
    // A run starts: the box empties and says so, and 组号 waits for the run.
    void showRunStarted();
    // The run's numbers and count.
    void showResult(const StarSet& numbers, const QString& count);
    // A failed run is never an empty list: the box shows again what it held before.
    void showRunFailed();

signals:
    void generateRequested();

private:
    void showRunEnded();
    void copyResult();
    void exportResult();

    ExportDialog& exporter_;
    ResultBox* box_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* generateButton_ = nullptr;
    ResultBox::Content beforeRun_;
};

} // namespace zorvane::ui

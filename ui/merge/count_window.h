#pragma once
// The merge tool's 计数 window (出现次数): 2 to 20 list boxes, each typed, pasted or filled from
// a scheme file; MIN and MAX; the numbers held by that many lists, every number with its count,
// and how many numbers each count has. It draws merge::CountingTool and forwards the user's
// actions to it.
//
// Boxes are read as they change, small texts at once and large ones after a short pause; 计数
// first brings every box up to date. A scheme is generated, and a history read and played, off the
// window's thread.

#include "backtest/draw_check.h"
#include "merge/counting_tool.h"
#include "ui/background_task.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zorvane::ui {

class ExportDialog;
class ResultBox;

class CountWindow : public QWidget {
    Q_OBJECT
public:
    CountWindow(QWidget* owner, ExportDialog& exporter);

    // Box `index` (0-based) holds `text`, as though typed.
    void setListText(int index, const QString& text);
    // 历史回测 of the result over the history file `path`, as the button does once a file is
    // chosen.
    void playHistory(const QString& path);

signals:
    // A count has put its result on show.
    void resultShown();

private:
    struct Box {
        QWidget* frame = nullptr;
        QLabel* caption = nullptr;
        QLabel* countLabel = nullptr;
        QPlainTextEdit* edit = nullptr;
        QPushButton* remove = nullptr;
        QTimer pause;
        bool pending = false; // the tool's list is older than the text
    };

    void addBox();
    void removeBox(Box* box);
    void placeBoxes();
    int indexOf(const Box* box) const;
    void boxChanged(Box* box);
    void readNow(Box* box);
    void loadScheme(Box* box);
    void countClicked();
    void resultButtonClicked(const QString& action);
    // Draws the tool's state: captions, counts, bounds, the problem and the result's status.
    void showState();
    void showResult();
    // 开奖核对 and 历史回测 of the result on show, as a list of its own.
    void checkDraw();
    void backtestHistory();
    DrawPositions chosenPositions() const;

    ExportDialog& exporter_;
    merge::CountingTool tool_;
    std::vector<std::unique_ptr<Box>> boxes_;
    QGridLayout* boxGrid_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QSpinBox* fewest_ = nullptr;
    QSpinBox* most_ = nullptr;
    QLabel* problem_ = nullptr;
    QTabWidget* views_ = nullptr;
    ResultBox* resultBox_ = nullptr;
    QLabel* resultCount_ = nullptr;
    QLabel* staleNote_ = nullptr;
    QLabel* unreadNote_ = nullptr;
    QPlainTextEdit* countsView_ = nullptr;
    QPlainTextEdit* histogram_ = nullptr;
    QLineEdit* draw_ = nullptr;
    QComboBox* positions_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* backtestSummary_ = nullptr;
    Box* schemeBox_ = nullptr; // the box a scheme being generated goes to
    BackgroundTask<std::string> scheme_;
    BackgroundTask<std::string> backtest_;
};

} // namespace zorvane::ui

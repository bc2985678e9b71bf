#pragma once
// 历史回测: a window of its own where the user loads or pastes a history of draws, plays the
// current scheme over it and sees every draw with its hit mark, the summary against the
// chance-alone rate, and charts (BacktestCharts). Reading and the backtest both run off the GUI
// thread.

#include "backtest/backtest.h"
#include "backtest/draw_statistics.h"
#include "files/file_io.h"
#include "ui/backtest/scheme_request.h"

#include <QFutureWatcher>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace zorvane::ui {

class BacktestCharts;
class BacktestTableModel;

class BacktestWindow : public QWidget {
    Q_OBJECT
public:
    BacktestWindow(QWidget* parent, SchemeSource scheme, const ConditionReader& kinds);
    ~BacktestWindow() override;

    // What 载入文件 does after its dialog; tests call it with their own file. The file is read
    // under the files' reading rule, capped at the history limit: a FIFO, a device or a folder is
    // refused at once.
    void loadFile(const QString& path);
    // Stops a load or a reading under way (取消 does the same); closing the window does too.
    void cancelReading();
    // Saves chart `index` (0 hits, 1 pass rates, 2 statistic) as PNG; false when it cannot.
    bool saveChart(int index, const QString& path);
    bool busy() const;

signals:
    void historyRead();
    // A reading came back to idle: read, refused or cancelled.
    void readingEnded();
    void backtestFinished();

private:
    struct ReadOutcome {
        std::optional<History> history;
        std::string text;
        QString failure;
    };
    struct RunOutcome {
        std::optional<BacktestResult> result;
        std::vector<HistoryDraw> draws;
        std::size_t rows = 0;
        int stars = 0;
        QString failure;
    };

    void readPasted();
    // Reads a history's text on the reading thread, reporting progress through `promise`.
    static ReadOutcome readText(QPromise<ReadOutcome>& promise, std::string text, int stars);
    void startReading(std::function<ReadOutcome(QPromise<ReadOutcome>&)> job);
    void finishReading();
    void runBacktest();
    void finishBacktest();
    void chooseFile();
    void setBusy(bool busy);
    void closeEvent(QCloseEvent* event) override;

    SchemeSource scheme_;
    const ConditionReader& kinds_;
    QFutureWatcher<ReadOutcome> reading_;
    // Set to stop the load under way; each load has its own, shared with its reading thread.
    std::shared_ptr<files::StopFlag> readingStop_ = std::make_shared<files::StopFlag>(false);
    QFutureWatcher<RunOutcome> running_;
    std::string historyText_; // the text last read, read again when the star count changed
    std::optional<History> history_;
    int historyStars_ = 0;

    QPlainTextEdit* pasteBox_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QPushButton* readButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QComboBox* positionsBox_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* readCaption_ = nullptr;
    QPlainTextEdit* badLines_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableView* table_ = nullptr;
    BacktestTableModel* model_ = nullptr;
    BacktestCharts* charts_ = nullptr;
};

} // namespace zorvane::ui

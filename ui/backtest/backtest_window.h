#pragma once
// 历史回测: a window of its own where the user loads or pastes a history of draws, plays the
// current scheme over it and sees every draw with its hit mark, the summary against the
// chance-alone rate, the 检验 panel (whether the hits beat chance, over the whole history and its
// latest draws, and what the scheme costs and pays at the player's price and prize, kept between
// sessions), and charts (BacktestCharts). Reading and the backtest both run off the GUI thread.

#include "backtest/backtest.h"
#include "backtest/draw_statistics.h"
#include "backtest/verdict.h"
#include "files/file_io.h"
#include "ui/background_task.h"
#include "ui/backtest/scheme_source.h"

#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace zorvane::ui {

class BacktestCharts;
class BacktestTableModel;
class DrawImportDialog;

class BacktestWindow : public QWidget {
    Q_OBJECT
public:
    BacktestWindow(QWidget* parent, SchemeSource scheme, const ConditionReader& kinds);
    ~BacktestWindow() override;

    // What 载入文件 does after its dialog; tests call it with their own file. The file is read
    // under the files' reading rule, capped at the history limit: a FIFO, a device or a folder is
    // refused at once.
    void loadFile(const QString& path);
    // What 载入文件 opens for the file chosen: the import's preview with its pickers, encoding
    // and 补零, for a history of the scheme's star count; 读入 there reads the history with the
    // options set. Null, said in the window, when the file cannot be read.
    DrawImportDialog* previewFile(const QString& path);
    // The draw book the backtest reads by default; 读入开奖数据 reads it again. With a book set,
    // the window reads it when first shown, unless a history was read already.
    void setBook(const QString& path);
    void readBook();
    // Stops a load or a reading under way (取消 does the same); closing the window does too.
    void cancelReading();
    // Keeps the price and prize in `path` (read now, written on each change); without it they
    // last as long as the window.
    void keepMoneyIn(const QString& path);
    // The price and prize the 检验 panel works with.
    const MoneySettings& money() const { return money_; }
    // Saves chart `index` (0 hits, 1 pass rates, 2 statistic, 3 rolling hit rate) as PNG; false
    // when it cannot.
    bool saveChart(int index, const QString& path);
    bool busy() const;
    // The scheme changed since the last backtest: its summary, table and charts stay, marked
    // out of date, until 回测 runs again. A new history does the same.
    void markOutdated();

signals:
    void historyRead();
    // A reading came back to idle: read, refused or cancelled.
    void readingEnded();
    void backtestFinished();
    // The price or prize changed (and the 检验 panel shows it).
    void moneyChanged();

private:
    // A history as read, with the text it was read from.
    struct HistoryReading {
        History history;
        std::string text;
        // Why the text was not read at all, in the window's words; empty when it was.
        QString problem;
    };
    // A backtest's result, with the draws it played and its star count.
    struct BacktestRun {
        BacktestResult result;
        std::vector<HistoryDraw> draws;
        int stars = 0;
        bool group = false;
    };

    void readPasted();
    // Reads a history's text on the reading thread, reporting its progress.
    // Reads `text`, named `name` in a refusal ("开奖数据", a file's name).
    static HistoryReading readText(const ProgressReport& report, std::string text, int stars,
                                   const QString& name, const draws::ImportOptions& options = {});
    void startReading(std::function<Outcome<HistoryReading>(const ProgressReport&)> job);
    void finishReading(Outcome<HistoryReading> outcome);
    void runBacktest();
    void finishBacktest(Outcome<BacktestRun> outcome);
    void chooseFile();
    // A price or prize typed: kept when it reads, refused by name in the panel when it does not.
    void takeMoney();
    // The 检验 panel for the last backtest at the money settings.
    void showReport();
    void setBusy(bool busy);
    void setOutdated(bool outdated);
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    SchemeSource scheme_;
    QString bookPath_;
    bool historyAsked_ = false;
    QPushButton* bookButton_ = nullptr;
    const ConditionReader& kinds_;
    // Set to stop the load under way; each load has its own, shared with its reading thread.
    std::shared_ptr<files::StopFlag> readingStop_ = std::make_shared<files::StopFlag>(false);
    BackgroundTask<HistoryReading> reading_{
        this, [this](Outcome<HistoryReading> outcome) { finishReading(std::move(outcome)); }};
    BackgroundTask<BacktestRun> running_{
        this, [this](Outcome<BacktestRun> outcome) { finishBacktest(std::move(outcome)); }};
    std::string historyText_; // the text last read, read again when the star count changed
    draws::ImportOptions historyOptions_; // ... with the options it was read with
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
    QLabel* outdatedNote_ = nullptr;
    bool resultShown_ = false; // a backtest's summary, table and charts are on show
    QTableView* table_ = nullptr;
    BacktestTableModel* model_ = nullptr;
    BacktestCharts* charts_ = nullptr;

    // 检验
    MoneySettings money_;
    QString moneyFile_;
    std::optional<BacktestRun> shown_; // the last good backtest, for the panel's money
    QGroupBox* verdictPanel_ = nullptr;
    QLabel* verdictSummary_ = nullptr;
    QLabel* verdictFigures_ = nullptr;
    QLineEdit* priceEdit_ = nullptr;
    QLineEdit* prizeEdit_ = nullptr;
    QLabel* costOfDraw_ = nullptr;
    QLabel* moneyLines_ = nullptr;
    QLabel* honesty_ = nullptr;
};

} // namespace zorvane::ui

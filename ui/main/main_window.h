#pragma once
// The main window: the condition list, the selector panel, the top strip, the command bar, the
// result area and the 开奖核对 strip, under the 方案 and 编辑 menus. What the player edits and
// sees is the window's editor; each part hands the player's actions to it and draws its snapshot
// afterwards, deciding nothing. Runs and draw checks go on worker threads while the window stays
// responsive.

#include "conditions/condition_kinds.h"
#include "editing/editor.h"
#include "panel/panel_model.h"
#include "scheme/scheme_file.h"
#include "ui/background_task.h"
#include "ui/backtest/backtest_window.h"
#include "ui/backtest/draw_check_bar.h"
#include "ui/main/condition_list_view.h"
#include "ui/main/main_menu.h"
#include "ui/main/scheme_controller.h"
#include "ui/main/scheme_dialog.h"
#include "ui/main/selector_panel_view.h"
#include "ui/merge/merge_window.h"
#include "ui/widgets/export_dialog.h"

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QMenuBar;

namespace zorvane::ui {

class CommandBar;
class DrawBookWindow;
class TrendWindow;
class ResultArea;
class TopStrip;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // `dialogFolder` is where the save dialog starts before a file was chosen (empty: the
    // user's documents folder); `flatDrawing` switches the window to the flat themed drawing.
    // Tests may pass their own filters and save dialog.
    explicit MainWindow(const QString& dialogFolder, bool flatDrawing = false,
                        const ConditionReader& kinds = conditionKinds(),
                        std::unique_ptr<ExportDialog> exporter = nullptr);
    // The window waits for a run or a check still going when it goes.

    static QString title();

    const PanelModel& panel() const { return editor_.panel(); }
    const editing::Editor& editor() const { return editor_; }
    std::vector<ConditionRecord> rows() const { return editor_.scheme().rows; }
    int rowCount() const { return static_cast<int>(editor_.scheme().rows.size()); }
    // Hands an action to the editor as a click would, and draws the window again.
    editing::Reply act(const editing::Action& action);
    // Appends a row as 保留/排除 would, for rows built elsewhere.
    void appendCondition(const ConditionRecord& record) { act(editing::AppendRow{record}); }
    void undo() { act(editing::Undo{}); }
    void redo() { act(editing::Redo{}); }
    // From 组号 until its result (or failure) is shown.
    bool generationRunning() const { return editor_.running(); }
    ExportDialog& exporter() { return *exporter_; }
    MergeWindow* mergeWindow() const { return mergeWindow_; }
    BacktestWindow* backtestWindow() const { return backtestWindow_; }
    // 开奖数据 → 开奖数据…: the draw book's window, made on first use.
    DrawBookWindow* openDrawBook();
    // 开奖数据 → 走势…: the statistics of the book, made on first use at the list's star count.
    TrendWindow* openTrends();
    // What the user does by picking a star count or clicking a kind label.
    void chooseStars(int stars) { panelView_->chooseStars(stars); }
    void chooseKind(int index) { panelView_->chooseKind(index); }

    // Schemes and the kept state; tests hand in dialogs with set answers.
    void setSchemeDialog(std::unique_ptr<SchemeDialog> dialog) {
        schemes_.setDialog(std::move(dialog));
    }
    // The list, star count, check boxes and 容错 as a scheme.
    Scheme currentScheme() const { return editor_.scheme(); }
    // 保存方案 / 载入方案; both report a failure in a warning box and change nothing then.
    bool saveScheme() { return schemes_.save(); }
    bool loadScheme() { return schemes_.load(); }
    bool loadSchemeFile(const QString& file) { return schemes_.loadFile(file); }
    // The last five schemes saved or loaded, newest first.
    QStringList recentSchemes() const { return schemes_.recentSchemes(); }
    QMenuBar* menuBar() const { return menuBar_; }

    // Where the window keeps its state between sessions, in the user's data folder.
    static QString stateFileLocation() { return SchemeController::stateFileLocation(); }
    // Restores the state kept in `file` and keeps every later change there (see SchemeController).
    // ReadOnly, for a second window on the same data folder, reads it but keeps nothing, and the
    // window's note strip says so for as long as it is open.
    void keepStateIn(const QString& file, StateAccess access = StateAccess::Kept);

signals:
    void generationFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void buildTabChain();
    void connectParts();
    void render();
    // Lays the parts out for the window's size: what it has beyond the smallest goes to the
    // result box (width and height) and the condition list (width).
    void layoutParts();
    // The note strip's height at `width`, 0 when it is hidden.
    int stateNoteHeight(int width) const;

    void addCondition(bool retain);
    void startRun(const editing::RunJob& job);
    void finishRun(Outcome<editing::FinishRun> outcome);
    void startDrawCheck(const editing::DrawCheckJob& job);
    void finishDrawCheck(Outcome<editing::FinishDrawCheck> outcome);
    void openMergeTool();
    void openBacktest();
    // The strip under the window that tells the state is not kept; hidden for an empty text.
    void showStateNote(const QString& text);
    // Before the window closes with changes that are not kept: saves them as a scheme or lets
    // them go (true), or stays open (false).
    bool settleUnkeptChanges();

    const ConditionReader& kinds_;
    editing::Editor editor_;
    std::unique_ptr<ExportDialog> exporter_;
    SchemeController schemes_;
    BackgroundTask<editing::FinishRun> generation_{
        this, [this](Outcome<editing::FinishRun> outcome) { finishRun(std::move(outcome)); }};
    BackgroundTask<editing::FinishDrawCheck> drawChecks_{
        this,
        [this](Outcome<editing::FinishDrawCheck> outcome) { finishDrawCheck(std::move(outcome)); }};
    std::uint64_t runTicket_ = 0;
    std::uint64_t checkTicket_ = 0;
    std::uint64_t seenRevision_ = 0; // of the conditions the backtest window last saw
    QPointer<MergeWindow> mergeWindow_;
    QPointer<BacktestWindow> backtestWindow_;
    QPointer<DrawBookWindow> drawBookWindow_;
    QPointer<TrendWindow> trendWindow_;
    int shownStars_ = 0;

    QWidget* client_ = nullptr;
    QWidget* upper_ = nullptr;
    ConditionListView* listView_ = nullptr;
    SelectorPanelView* panelView_ = nullptr;
    TopStrip* topStrip_ = nullptr;
    CommandBar* commandBar_ = nullptr;
    ResultArea* resultArea_ = nullptr;
    DrawCheckBar* drawCheck_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    EditMenuActions editActions_;
    // Parts that keep their size and move right by the extra width, from their first places.
    std::vector<std::pair<QWidget*, QPoint>> movedRight_;
    QLabel* stateNote_ = nullptr;
    bool readOnly_ = false;
};

} // namespace zorvane::ui

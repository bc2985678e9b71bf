#pragma once
// The main window: the condition list, the selector panel, the command bar, the result area and
// the 开奖核对 strip, under the 方案 and 编辑 menus. The window wires its parts together: the
// panel and the list models are its own, each part draws them and reports clicks, and a
// generation runs on worker threads while the window stays responsive.

#include "conditions/condition_kinds.h"
#include "panel/condition_list.h"
#include "panel/panel_model.h"
#include "scheme/scheme_file.h"
#include "ui/background_task.h"
#include "ui/backtest/backtest_window.h"
#include "ui/backtest/draw_check_bar.h"
#include "ui/main/condition_list_view.h"
#include "ui/main/scheme_controller.h"
#include "ui/main/scheme_dialog.h"
#include "ui/main/selector_panel_view.h"
#include "ui/merge/merge_window.h"
#include "ui/widgets/export_dialog.h"

#include "engine/generation.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QSpinBox;

namespace zorvane::ui {

class ResultArea;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // `dialogFolder` is where the save dialog starts before a file was chosen (empty: the
    // user's documents folder); `flatDrawing` switches the window to the flat themed drawing.
    // Tests may pass their own filters and save dialog.
    explicit MainWindow(const QString& dialogFolder, bool flatDrawing = false,
                        const ConditionReader& kinds = conditionKinds(),
                        std::unique_ptr<ExportDialog> exporter = nullptr);
    // The window waits for a generation still running when it goes.

    static QString title();

    const PanelModel& panel() const { return panel_; }
    const ConditionList& conditions() const { return conditions_; }
    // Appends a row as 保留/排除 would, for rows built elsewhere.
    void appendCondition(const ConditionRecord& record);
    // From 组号 until its result (or failure) is shown.
    bool generationRunning() const { return generation_.running(); }
    ExportDialog& exporter() { return *exporter_; }
    MergeWindow* mergeWindow() const { return mergeWindow_; }
    BacktestWindow* backtestWindow() const { return backtestWindow_; }
    // What the user does by picking a star count or clicking a kind label.
    void chooseStars(int stars) { panelView_->chooseStars(stars); }
    void chooseKind(int index) { panelView_->chooseKind(index); }

    // Schemes, the kept state and undo; tests hand in dialogs with set answers.
    void setSchemeDialog(std::unique_ptr<SchemeDialog> dialog) {
        schemes_.setDialog(std::move(dialog));
    }
    // The list, star count, check boxes and 容错 as a scheme.
    Scheme currentScheme() const;
    // 保存方案 / 载入方案; both report a failure in a warning box and change nothing then.
    bool saveScheme() { return schemes_.save(); }
    bool loadScheme() { return schemes_.load(); }
    bool loadSchemeFile(const QString& file) { return schemes_.loadFile(file); }
    // The last five schemes saved or loaded, newest first.
    QStringList recentSchemes() const { return schemes_.recentSchemes(); }
    QUndoStack& undoStack() { return schemes_.undoStack(); }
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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildTopStrip();
    void buildCommandBar();
    void buildMenus();
    void buildTabChain();
    void connectParts();

    void refreshList();
    void refreshTolerance();
    ToleranceRange tolerance() const;
    void showScheme(const Scheme& scheme, ResultFate fate);

    void addCondition(bool retain);
    void clearConditions();
    void changeStars(int stars);
    void removeRow(int row);
    void setRetain(int row, bool retain);
    void generateNumbers();
    void finishGeneration(Outcome<GenerationResult> outcome);
    void setRunning(bool running);
    void openMergeTool();
    void openBacktest();
    // The strip under the window that tells the state is not kept; hidden for an empty text.
    void showStateNote(const QString& text);

    PanelModel panel_;
    ConditionList conditions_;
    const ConditionReader& kinds_;
    std::unique_ptr<ExportDialog> exporter_;
    SchemeController schemes_;
    BackgroundTask<GenerationResult> generation_{
        this, [this](Outcome<GenerationResult> outcome) { finishGeneration(std::move(outcome)); }};
    std::vector<std::size_t> rowFailures_; // of the last 容错 run, for the row tooltips
    QPointer<MergeWindow> mergeWindow_;
    QPointer<BacktestWindow> backtestWindow_;

    QWidget* upper_ = nullptr;
    ConditionListView* listView_ = nullptr;
    SelectorPanelView* panelView_ = nullptr;
    ResultArea* resultArea_ = nullptr;
    DrawCheckBar* drawCheck_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QLabel* stateNote_ = nullptr;
    bool readOnly_ = false;
    QPushButton* mergeButton_ = nullptr;
    QCheckBox* unionBox_ = nullptr;
    QSpinBox* toleranceLow_ = nullptr;
    QSpinBox* toleranceHigh_ = nullptr;
    QWidget* commandBar_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* retainButton_ = nullptr;
    QPushButton* excludeButton_ = nullptr;
    QCheckBox* groupBox_ = nullptr;
    QCheckBox* complementBox_ = nullptr;
};

} // namespace zorvane::ui

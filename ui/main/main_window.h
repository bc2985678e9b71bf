#pragma once
// The main window: star selector, kind column, the three stacked selector areas, the condition
// list and its command bar, the result box and its buttons. The window draws the panel model and
// the condition list and forwards every click to them; a generation runs on worker threads while
// the window stays responsive.
//
// Selector labels carry object names by group and 1-based tag: kindLabel1 ... kindLabel10,
// rowLabel1 ... rowLabel6, clearButton1 ... clearButton6, invertButton1 ... invertButton6,
// valueLabel1 ... valueLabel50, hitCountLabel1 ... hitCountLabel6, optionLabel1 ... optionLabel22,
// positionLabel1 ... positionLabel5. Every other control carries its own Chinese name.

#include "conditions/condition_kinds.h"
#include "conditions/kind_table.h"
#include "panel/condition_list.h"
#include "panel/panel_model.h"
#include "scheme/scheme_file.h"
#include "ui/backtest/backtest_window.h"
#include "ui/backtest/draw_check_bar.h"
#include "ui/main/export_dialog.h"
#include "ui/main/scheme_dialog.h"
#include "ui/merge/merge_window.h"

#include "engine/generation.h"

#include <QColor>
#include <QFutureWatcher>
#include <QPointer>
#include <QStringList>
#include <QUndoStack>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace zorvane::ui {

class PictureButton;
class ResultBox;
class SelectorLabelView;

// Colours of the selector labels.
inline const QColor kChosenKindColour{253, 132, 243};
inline const QColor kOtherKindColour{164, 218, 221};
inline const QColor kSelectionColour{255, 200, 150};
inline const QColor kDisabledCaptionColour{128, 128, 128};
// A row's 开奖核对 mark, "✓" or "✗", while the list is unchanged since the check.
constexpr int kDrawMarkRole = Qt::UserRole + 1;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // `programDirectory` is where the save dialog starts; `flatDrawing` switches the window to
    // the flat themed drawing. Tests may pass their own filters and save dialog.
    explicit MainWindow(const QString& programDirectory, bool flatDrawing = false,
                        const ConditionReader& kinds = conditionKinds(),
                        std::unique_ptr<ExportDialog> exporter = nullptr);
    ~MainWindow() override; // waits for a generation still running

    static QString title();

    const PanelModel& panel() const { return panel_; }
    const ConditionList& conditions() const { return conditions_; }
    // Appends a row as 保留/排除 would, for rows built elsewhere.
    void appendCondition(const ConditionRecord& record);
    // From 组号 until its result (or failure) is shown.
    bool generationRunning() const { return running_; }
    ExportDialog& exporter() { return *exporter_; }
    MergeWindow* mergeWindow() const { return mergeWindow_; }
    BacktestWindow* backtestWindow() const { return backtestWindow_; }
    // The rows and settings a run would use now.
    // The rows and settings a check or backtest runs with.
    SchemeRequest currentRequest() const;

    // What the user does by picking a star count or clicking a kind label.
    void chooseStars(int stars);
    void chooseKind(int index);

    // Schemes, the kept state and undo (main_window_schemes.cpp).
    // Tests hand in dialogs with set answers.
    void setSchemeDialog(std::unique_ptr<SchemeDialog> dialog);
    // The list, star count, check boxes and 容错 as a scheme.
    Scheme currentScheme() const;
    // 保存方案 / 载入方案; both report a failure in a warning box and change nothing then.
    bool saveScheme();
    bool loadScheme();
    bool loadSchemeFile(const QString& file);
    // The last five schemes saved or loaded, newest first.
    QStringList recentSchemes() const { return recentSchemes_; }
    QUndoStack& undoStack() { return undo_; }
    QMenuBar* menuBar() const { return menuBar_; }

    // Where the window keeps its state between sessions, in the user's data folder.
    static QString stateFileLocation();
    // Restores the state kept in `file` and keeps every later change there. A file that cannot
    // be read is moved aside with ".bad" appended, the window starts empty and says so once.
    void keepStateIn(const QString& file);

signals:
    void generationFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildUpperArea();
    void buildSelectorLabels();
    void buildResultArea();
    void connectCommands();

    void refreshPanel();
    void refreshConditionList();
    void takeFocusAway();

    void starsChanged(int item);
    void addCondition(bool retain);
    void clearConditions();
    void deleteRow(QTreeWidgetItem* item);
    void rowCheckChanged(QTreeWidgetItem* item);
    void generateNumbers();
    void finishGeneration();
    void setRunning(bool running);
    void copyResult();
    void exportResult();
    void openMergeTool();
    void openBacktest();
    void showDrawMarks(const std::vector<bool>& rowPasses);

    // main_window_schemes.cpp
    class ListChange;
    void buildToleranceBoxes();
    void buildMenus();
    void refreshTolerance();
    ToleranceRange tolerance() const;
    QString rowToolTip(std::size_t row) const;
    // Shows the scheme's star count, rows and 并集出号; with `settingsToo`, also 反集, 组选 and
    // 容错. The result box stays as it is.
    void showScheme(const Scheme& scheme, bool settingsToo);
    // After every change: an undo step named `undoText` when the list changed (none for an
    // empty text), and the kept state written.
    void noteChange(const QString& undoText);
    void writeState();
    void rememberScheme(const QString& file);

    PanelModel panel_;
    ConditionList conditions_;
    const ConditionReader& kinds_;
    std::unique_ptr<ExportDialog> exporter_;
    // A run's outcome: its result, or why it failed.
    struct RunOutcome {
        std::optional<GenerationResult> result;
        QString failure;
    };
    QFutureWatcher<RunOutcome> generation_;
    QString resultBeforeRun_; // shown again when a run fails
    bool running_ = false;
    QPointer<MergeWindow> mergeWindow_;
    QPointer<BacktestWindow> backtestWindow_;
    DrawCheckBar* drawCheck_ = nullptr;

    QWidget* upper_ = nullptr;
    QTreeWidget* conditionList_ = nullptr;
    QWidget* kindColumn_ = nullptr;
    QPushButton* mergeButton_ = nullptr;
    QCheckBox* unionBox_ = nullptr;
    QComboBox* starBox_ = nullptr;
    QWidget* positionRow_ = nullptr;
    QLabel* positionCaption_ = nullptr;
    QWidget* valueArea_ = nullptr;
    QCheckBox* weightBox_ = nullptr;
    QFrame* hitFrame_ = nullptr;
    QWidget* optionArea_ = nullptr;
    QLabel* optionCaption_ = nullptr;
    QWidget* commandBar_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* retainButton_ = nullptr;
    QPushButton* excludeButton_ = nullptr;
    QCheckBox* groupBox_ = nullptr;
    QCheckBox* complementBox_ = nullptr;
    QLabel* countLabel_ = nullptr;
    ResultBox* resultBox_ = nullptr;
    QPushButton* generateButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;

    // Schemes, the kept state, undo and 容错.
    std::unique_ptr<SchemeDialog> schemeDialog_;
    QUndoStack undo_;
    Scheme recorded_;      // the state as last recorded
    bool showing_ = false; // a scheme or an undo step is being shown
    QString stateFile_;
    bool stateWriteFailed_ = false;
    QStringList recentSchemes_;
    QString lastSchemeFile_;
    std::vector<std::size_t> rowFailures_; // of the last 容错 run, for the row tooltips
    QMenuBar* menuBar_ = nullptr;
    QSpinBox* toleranceLow_ = nullptr;
    QSpinBox* toleranceHigh_ = nullptr;

    std::array<SelectorLabelView*, kKindLabels> kindLabels_{};
    std::array<QLabel*, kRowLabels> rowLabels_{};
    std::array<PictureButton*, kRowLabels> clearRowButtons_{};
    std::array<PictureButton*, kRowLabels> invertRowButtons_{};
    std::array<SelectorLabelView*, kValueLabels> valueLabels_{};
    std::array<SelectorLabelView*, kHitCountLabels> hitCountLabels_{};
    std::array<SelectorLabelView*, kOptionLabels> optionLabels_{};
    std::array<SelectorLabelView*, kPositionLabels> positionLabels_{};
};

} // namespace zorvane::ui

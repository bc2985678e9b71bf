#pragma once
// What the player edits and sees, in one state: the star count and the selector panel, the
// condition rows, 并集出号, 反集, 组选 and 容错, the result with whether it still belongs to the
// conditions on screen, the 开奖核对 marks, and the undo history. Every change a player can make
// is one named action given to apply(); the front ends draw snapshot() after each and decide
// nothing themselves.
//
// The rules, in one place:
// - Every change of the star count, the rows or a setting is one undo step (100 are kept).
//   Undo and redo restore the whole edited state: rows and every setting together.
// - 容错 stays within 0 <= low <= high <= rows: rows deleted below it pull it down. 并集出号
//   needs two rows and switches 容错 off while it is on (its values are kept for when it goes).
// - A star change, a loaded scheme and 清空 drop the result; any other change leaves it on show
//   but stale. A star change also empties the list (rows are built for one star count), and its
//   snapshot says how many rows went, since the list may be out of the player's sight. A result is
//   current exactly when the conditions on screen are the ones it was made from, so a run's result
//   that arrives after a change comes stale, and an undo back to its conditions makes it current
//   again.
// - 开奖核对 marks belong to the conditions they were checked against: any change drops them.
// - While a run is under way the conditions cannot be edited; the snapshot says so.
//
// Runs and draw checks take time, so the editor hands the front end a job; the front end runs it
// where it likes (a worker thread, in place) and gives the outcome back as an action.

#include "backtest/backtest.h"
#include "backtest/draw_check.h"
#include "editing/figure_rows.h"
#include "engine/condition_reader.h"
#include "engine/generation.h"
#include "panel/panel_model.h"
#include "scheme/scheme_file.h"
#include "stats/draw_figures.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zorvane::editing {

// The undo history keeps this many steps; the oldest goes first.
constexpr std::size_t kUndoSteps = 100;

// --- actions ---

// Selector panel clicks (1-based tags, as the window names its labels). They change what the
// next 保留/排除 builds, not the conditions, so they are no undo steps.
struct ClickKind {
    int index;
};
struct ClickValue {
    int index;
};
struct ClickOption {
    int index;
};
struct ClickPosition {
    int index;
};
struct ClickHitCount {
    int index;
};
struct ClearValueRow {
    int row;
};
struct InvertValueRow {
    int row;
};
struct SetWeight {
    bool checked;
};

// 保留 (retain) or 排除: builds a row from the panel's selection.
struct AddFromPanel {
    bool retain;
};
// A row built elsewhere (a statistic, a script), appended as it is.
struct AppendRow {
    ConditionRecord row;
};
// Rows are 0-based; a row out of range changes nothing.
struct DeleteRow {
    int row;
};
struct MoveRow {
    int from;
    int to;
};
struct SetRetain {
    int row;
    bool retain;
};
struct ClearRows {}; // 清空
struct SetStars {
    int stars;
};
struct SetUnion {
    bool on;
};
struct SetComplement {
    bool on;
};
struct SetGroup {
    bool on;
};
// Moving one end of 容错 pushes the other; both stay within 0 ... rows.
struct SetToleranceLow {
    int low;
};
struct SetToleranceHigh {
    int high;
};
// 载入方案 (an undo step) or the state restored at start (none).
struct LoadScheme {
    Scheme scheme;
};
struct RestoreScheme {
    Scheme scheme;
};
struct Undo {};
struct Redo {};

// 组号: hands back a RunJob (see runJob()); nothing happens with no rows.
struct StartRun {};
// The outcome of the job with `ticket`: the result, or why the run failed.
struct FinishRun {
    std::uint64_t ticket;
    std::shared_ptr<GenerationResult> result; // null when the run failed
    std::string failure;
};
// 取消 of the run under way: it is given up (its outcome, should it still come, is not taken)
// and what was on show before it stays.
struct CancelRun {};
// 开奖核对: the draw as typed and the positions' word (前/中/后/全).
struct StartDrawCheck {
    std::string digits;
    std::string positions;
};
struct FinishDrawCheck {
    std::uint64_t ticket;
    std::optional<DrawCheck> check; // empty when the check failed
    std::string failure;
};
// The draw or its positions were edited: the marks go.
struct DropDrawMarks {};

using Action =
    std::variant<ClickKind, ClickValue, ClickOption, ClickPosition, ClickHitCount, ClearValueRow,
                 InvertValueRow, SetWeight, AddFromPanel, AppendRow, AddFigureRow, DeleteRow,
                 MoveRow, SetRetain, ClearRows, SetStars, SetUnion, SetComplement, SetGroup,
                 SetToleranceLow, SetToleranceHigh, LoadScheme, RestoreScheme, Undo, Redo, StartRun,
                 FinishRun, CancelRun, StartDrawCheck, FinishDrawCheck, DropDrawMarks>;

// What an action gave besides the new state.
struct Reply {
    // A message for the player (a builder's warning, why an action is refused, why a run or a
    // check failed); empty when there is none.
    std::string warning;
    // The conditions (star count, rows or a setting) changed: a file autosave is due, and views
    // of the conditions elsewhere (a backtest) are out of date.
    bool conditionsChanged = false;
};

// --- jobs ---

// Everything a run needs, copied: nothing done in the editor meanwhile reaches it.
struct RunJob {
    std::uint64_t ticket = 0;
    std::vector<ConditionRecord> rows;
    GenerationOptions options;
};
// Why a run or a check over `rows` could not give its answer, in the user's words: an unreadable
// row by its number and text, as the command line says it.
std::string runFailureMessage(const std::vector<ConditionRecord>& rows, const std::exception& e);

// Runs the job on the calling thread, as FinishRun.
FinishRun runJob(const RunJob& job, const ConditionReader& kinds);

struct DrawCheckJob {
    std::uint64_t ticket = 0;
    std::vector<ConditionRecord> rows;
    GenerationOptions options;
    std::string digits;
    DrawPositions positions = DrawPositions::Back;
};
FinishDrawCheck runJob(const DrawCheckJob& job, const ConditionReader& kinds);

// --- what the views draw ---

enum class ResultState {
    None,    // nothing on show: the count reads "0注"
    Running, // a run is under way; what was on show stays behind it
    Current, // the numbers on show belong to the conditions on screen
    Stale,   // they were made from other conditions: greyed, with staleText
};

enum class DrawMark { None, Pass, Fail };

struct RowShown {
    ConditionRecord row;
    DrawMark mark = DrawMark::None;
    // After a 容错 run, how many numbers of the result the row fails.
    std::optional<std::size_t> failures;
};

struct Toggle {
    bool checked = false;
    bool enabled = true;
};

struct Snapshot {
    int stars = 2;
    std::vector<RowShown> rows;
    bool editable = true; // false while a run is under way
    Toggle unionOfRetained;
    Toggle complement;
    Toggle group;
    int toleranceLow = 0;
    int toleranceHigh = 0;
    int toleranceMax = 0; // the rows
    bool toleranceEnabled = true;

    ResultState result = ResultState::None;
    std::string countText;       // "0注", "120注"
    std::string runningText;     // "组号中…" while a run is under way, else empty
    std::string staleText;       // empty unless the result is stale
    bool resultShown = false;    // numbers on show (current or stale)
    std::uint64_t resultRun = 0; // the run that made them: a new number is a new result

    // 开奖核对: "命中" or "未中" while the marks stand, else empty; the positions the star count
    // offers, the last one the natural choice.
    std::string drawVerdict;
    std::vector<std::string> drawPositions;
    bool drawPositionsChoosable = true;
    bool drawChecking = false; // a check is under way

    bool canUndo = false;
    bool canRedo = false;
    std::string undoText; // the step undo would take back, e.g. "添加条件"
    std::string redoText;
    // Counts every change of the conditions; a view made from them is out of date once it moves.
    std::uint64_t revision = 0;
    // What the last change did that the player may not see where they are looking (a star change
    // that emptied the list: "改为三星：已清空 3 行条件，可撤销"); empty once the conditions
    // change again. Front ends show it beside the control that was used.
    std::string notice;
};

// The text a stale result carries.
inline constexpr const char* kStaleResultText = "条件已改变，请重新组号";

class Editor {
public:
    // The panels' kinds must outlive the editor; runs and checks take their reader with the job.
    Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // The one way to change the state.
    Reply apply(const Action& action);

    Snapshot snapshot() const;
    const PanelModel& panel() const { return panel_; }
    // The conditions as a scheme (what 保存方案 and the autosave write).
    Scheme scheme() const;
    // The numbers on show (current or stale), or null.
    const GenerationResult* result() const { return result_.get(); }
    // The job the last StartRun or StartDrawCheck made; empty once it is handed back or when
    // the action started none.
    std::optional<RunJob> takeRunJob();
    std::optional<DrawCheckJob> takeDrawCheckJob();
    bool running() const { return running_.has_value(); }

private:
    // The edited state an undo step restores whole.
    struct Conditions {
        int stars = 2;
        std::vector<ConditionRecord> rows;
        bool unionOfRetained = false;
        bool complement = false;
        bool group = false;
        int toleranceLow = 0;
        int toleranceHigh = 0;
        friend bool operator==(const Conditions&, const Conditions&) = default;
    };
    enum class ResultFate { Kept, Dropped };
    struct Step {
        Conditions before;
        Conditions after;
        std::string name;
        ResultFate fate;
    };

    Reply change(const std::string& name, Conditions next, ResultFate fate = ResultFate::Kept);
    Reply refused() const;
    bool hasRow(int row) const;
    void show(const Conditions& next);
    Reply step(std::deque<Step>& from, std::deque<Step>& to, bool undo);
    static Conditions normalised(Conditions c);
    static Conditions fromScheme(const Scheme& scheme);
    static Scheme toScheme(const Conditions& c);

    Reply startRun();
    Reply finishRun(const FinishRun& done);
    Reply startDrawCheck(const StartDrawCheck& check);
    Reply finishDrawCheck(const FinishDrawCheck& done);

    PanelModel panel_;
    Conditions now_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::uint64_t revision_ = 0;
    std::uint64_t nextTicket_ = 1;

    std::shared_ptr<GenerationResult> result_;
    std::uint64_t resultRun_ = 0;
    Scheme resultScheme_;                  // what result_ was made from
    std::optional<std::uint64_t> running_; // the ticket of the run under way
    Scheme runScheme_;
    std::optional<RunJob> runJob_;

    std::string notice_; // see Snapshot::notice

    std::optional<std::vector<bool>> marks_; // one per row while marks stand
    bool drawHit_ = false;
    std::optional<std::uint64_t> checking_; // the ticket of the check under way
    std::uint64_t checkRevision_ = 0;
    std::optional<DrawCheckJob> checkJob_;
};

} // namespace zorvane::editing

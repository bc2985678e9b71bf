/*
 * Carries out the Editor's rules: every player action reaches apply(), which passes panel clicks
 * to the panel model and turns each condition edit into a new Conditions value for change(), which
 * normalises it, records it as an undo step and shows it. Runs and draw checks work by ticket: a
 * start call copies the current scheme into a job that the front end takes with takeRunJob() or
 * takeDrawCheckJob() and runs with runJob(). The outcome comes back as a Finish action, and it is
 * taken only if its ticket is still the one awaited. snapshot() derives everything the views draw
 * from the current conditions, the result together with the scheme it was made from, and the draw
 * marks.
 */
#include "editing/editor.h"
#include "editing/figure_rows.h"

#include "conditions/kind_table.h"
#include "engine/number_list.h"
#include "engine/text_excerpt.h"

#include <algorithm>
#include <exception>
#include <new>

namespace zorvane::editing {

namespace {

// Lets the std::visit in apply() take one lambda per action type: the operator() of every lambda
// is brought into one overload set.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Deduction guide, so that Overloaded{...} takes its base classes from the lambdas it is given.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

// An UnreadableCondition carries a 0-based row, which the message shows 1-based with an excerpt of
// that row's text, so row 2 reads "第3行 …：reason". A row past the end of the list gives an empty
// excerpt, and any other exception gives its what().
std::string runFailureMessage(const std::vector<ConditionRecord>& rows, const std::exception& e) {
    if (const auto* unreadable = dynamic_cast<const UnreadableCondition*>(&e)) {
        const std::size_t row = unreadable->row();
        const std::string given = row < rows.size() ? rowForm(rows[row]) : std::string();
        return "第" + std::to_string(row + 1) + "行 " + textExcerpt(given) + "：" +
               unreadable->reason();
    }
    return e.what();
}

// The ticket always travels back so that finishRun() can tell whether the run is still awaited.
// std::bad_alloc is caught before std::exception because it derives from it and would otherwise be
// reported through runFailureMessage().
FinishRun runJob(const RunJob& job, const ConditionReader& kinds) {
    try {
        auto result = std::make_shared<GenerationResult>(
            generate(job.rows, job.options, kinds, RowSets::Counted));
        return {job.ticket, std::move(result), {}};
    } catch (const std::bad_alloc&) {
        return {job.ticket, nullptr, "内存不足"};
    } catch (const std::exception& e) {
        return {job.ticket, nullptr, runFailureMessage(job.rows, e)};
    }
}

// Same shape as the run job, with an empty optional standing for failure in place of a null
// result.
FinishDrawCheck runJob(const DrawCheckJob& job, const ConditionReader& kinds) {
    try {
        return {job.ticket, checkDraw(job.rows, job.options, kinds, job.digits, job.positions), {}};
    } catch (const std::bad_alloc&) {
        return {job.ticket, std::nullopt, "内存不足"};
    } catch (const std::exception& e) {
        return {job.ticket, std::nullopt, runFailureMessage(job.rows, e)};
    }
}

Editor::Editor() : panel_(kindPanels()) {}

// Keeps 0 <= low <= high <= rows by clamping high first and low second. For example, with 3 rows,
// high 5 and low 4, high becomes 3 and then low becomes 3. This is how a row deletion pulls 容错
// down.
Editor::Conditions Editor::normalised(Conditions c) {
    const int rows = static_cast<int>(c.rows.size());
    if (rows < 2) {
        c.unionOfRetained = false; // 并集出号 needs two rows to unite
    }
    c.toleranceHigh = std::clamp(c.toleranceHigh, 0, rows);
    c.toleranceLow = std::clamp(c.toleranceLow, 0, c.toleranceHigh);
    return c;
}

// Goes through normalised(), so a loaded scheme whose 容错 lies outside its row count is clamped on
// the way in.
Editor::Conditions Editor::fromScheme(const Scheme& scheme) {
    Conditions c;
    c.stars = scheme.options.stars;
    c.rows = scheme.rows;
    c.unionOfRetained = scheme.options.unionOfRetained;
    c.complement = scheme.options.complement;
    c.group = scheme.options.groupSelection;
    c.toleranceLow = scheme.options.tolerance.low;
    c.toleranceHigh = scheme.options.tolerance.high;
    return normalised(std::move(c));
}

// While 并集出号 is on, the tolerance is left as a default-constructed Scheme has it. Two Conditions
// that differ only in their kept 容错 values then give equal schemes, so the staleness test in
// snapshot() ignores those values.
Scheme Editor::toScheme(const Conditions& c) {
    Scheme s;
    s.options.stars = c.stars;
    s.options.unionOfRetained = c.unionOfRetained;
    s.options.complement = c.complement;
    s.options.groupSelection = c.group;
    if (!c.unionOfRetained) { // 并集出号 switches 容错 off
        s.options.tolerance = {c.toleranceLow, c.toleranceHigh};
    }
    s.rows = c.rows;
    return s;
}

Scheme Editor::scheme() const {
    return toScheme(now_);
}

Reply Editor::refused() const {
    return {"正在组号，请等组号结束后再修改条件。", false};
}

// Bumping revision_ makes any draw check started before this change fail its revision test.
// Clearing checking_ also drops the ticket of that pending check.
void Editor::show(const Conditions& next) {
    if (next.stars != panel_.stars) {
        panel_.setStars(next.stars);
    }
    now_ = next;
    ++revision_;
    notice_.clear();
    marks_.reset(); // the marks belong to the conditions they were checked against
    checking_.reset();
}

// Normalising before the comparison means an edit that normalises back to the present state makes
// no undo step and reports no change. A new step clears redo, since the redo branch no longer
// follows from the present state.
Reply Editor::change(const std::string& name, Conditions next, ResultFate fate) {
    next = normalised(std::move(next));
    if (next == now_) {
        return {};
    }
    undo_.push_back({now_, next, name, fate});
    // Holding at most kUndoSteps: the 101st push drops the oldest step.
    if (undo_.size() > kUndoSteps) {
        undo_.pop_front();
    }
    redo_.clear();
    show(next);
    if (fate == ResultFate::Dropped) {
        result_.reset();
    }
    return {{}, true};
}

// Moves the newest step from one history to the other and shows its before or after state. The
// result is not brought back: a Dropped step clears it in both directions. A Kept step leaves it
// to snapshot(), which decides from the schemes whether it is current.
Reply Editor::step(std::deque<Step>& from, std::deque<Step>& to, bool undo) {
    if (from.empty()) {
        return {};
    }
    Step taken = std::move(from.back());
    from.pop_back();
    show(undo ? taken.before : taken.after);
    if (taken.fate == ResultFate::Dropped) {
        result_.reset(); // a result of other conditions never stands under these
    }
    to.push_back(std::move(taken));
    return {{}, true};
}

bool Editor::hasRow(int row) const {
    return row >= 0 && row < static_cast<int>(now_.rows.size());
}

// busy is read once, before the visit. The editing wrapper turns every condition edit into
// refused() while a run is under way. Panel clicks, run and check outcomes, cancelling and draw
// checks pass through it without that test.
Reply Editor::apply(const Action& action) {
    const bool busy = running();
    auto editing = [&](auto&& edit) -> Reply { return busy ? refused() : edit(); };
    return std::visit(
        Overloaded{
            [&](const ClickKind& a) {
                panel_.clickKind(a.index);
                return Reply{};
            },
            [&](const ClickValue& a) {
                panel_.clickValue(a.index);
                return Reply{};
            },
            [&](const ClickOption& a) {
                panel_.clickOption(a.index);
                return Reply{};
            },
            [&](const ClickPosition& a) {
                panel_.clickPosition(a.index);
                return Reply{};
            },
            [&](const ClickHitCount& a) {
                panel_.clickHitCount(a.index);
                return Reply{};
            },
            [&](const ClearValueRow& a) {
                panel_.clearRow(a.row);
                return Reply{};
            },
            [&](const InvertValueRow& a) {
                panel_.invertRow(a.row);
                return Reply{};
            },
            [&](const SetWeight& a) {
                panel_.weightChecked = a.checked;
                return Reply{};
            },
            [&](const AddFromPanel& a) {
                return editing([&] {
                    const KindPanel* kind = panel_.chosenPanel();
                    // With no chosen panel, a default BuildResult decides the reply through its
                    // own added() and warning.
                    const BuildResult built = kind != nullptr ? kind->build(panel_) : BuildResult{};
                    if (!built.added()) {
                        return Reply{built.warning, false};
                    }
                    Conditions next = now_;
                    next.rows.push_back({built.text, built.kindCode, a.retain});
                    return change("添加条件", std::move(next));
                });
            },
            [&](const AddFigureRow& a) {
                return editing([&] {
                    FigureRows built = figureRows(panel_, a);
                    if (!built.warning.empty() || built.rows.empty()) {
                        return Reply{built.warning, false};
                    }
                    Conditions next = now_;
                    next.rows.insert(next.rows.end(), built.rows.begin(), built.rows.end());
                    return change("添加条件", std::move(next));
                });
            },
            [&](const AppendRow& a) {
                return editing([&] {
                    Conditions next = now_;
                    next.rows.push_back(a.row);
                    return change("添加条件", std::move(next));
                });
            },
            [&](const DeleteRow& a) {
                return editing([&] {
                    if (!hasRow(a.row)) {
                        return Reply{};
                    }
                    Conditions next = now_;
                    next.rows.erase(next.rows.begin() + a.row);
                    return change("删除条件", std::move(next));
                });
            },
            [&](const MoveRow& a) {
                return editing([&] {
                    if (!hasRow(a.from) || !hasRow(a.to)) {
                        return Reply{};
                    }
                    Conditions next = now_;
                    // Both indices are checked against the current list, and the row is then
                    // inserted into the shortened list. With rows A B C, moving from 0 to 2 gives
                    // B C A.
                    ConditionRecord moved = std::move(next.rows[static_cast<std::size_t>(a.from)]);
                    next.rows.erase(next.rows.begin() + a.from);
                    next.rows.insert(next.rows.begin() + a.to, std::move(moved));
                    return change("移动条件", std::move(next));
                });
            },
            [&](const SetRetain& a) {
                return editing([&] {
                    if (!hasRow(a.row)) {
                        return Reply{};
                    }
                    Conditions next = now_;
                    next.rows[static_cast<std::size_t>(a.row)].retain = a.retain;
                    return change("切换保留/排除", std::move(next));
                });
            },
            [&](const ClearRows&) {
                return editing([&] {
                    Conditions next = now_;
                    next.rows.clear();
                    // change() makes no step when the list is already empty, yet the result is
                    // cleared regardless.
                    Reply reply = change("清空条件", std::move(next));
                    result_.reset(); // 清空 empties the result too, even of an empty list
                    return reply;
                });
            },
            [&](const SetStars& a) {
                return editing([&] {
                    if (a.stars < 2 || a.stars > 5) {
                        return Reply{"星数只能是 2 至 5", false};
                    }
                    if (a.stars == now_.stars) {
                        return Reply{}; // the same count keeps its rows
                    }
                    Conditions next = now_;
                    next.stars = a.stars;
                    next.rows.clear(); // rows are built for one star count
                    // The count is taken before change(), and notice_ is set only after it,
                    // because show() clears the notice.
                    const std::size_t cleared = now_.rows.size();
                    const std::string name = "改为" + std::string(starCountName(a.stars));
                    Reply reply = change(name, std::move(next), ResultFate::Dropped);
                    if (reply.conditionsChanged && cleared > 0) {
                        notice_ = name + "：已清空 " + std::to_string(cleared) + " 行条件，可撤销";
                    }
                    return reply;
                });
            },
            [&](const SetUnion& a) {
                return editing([&] {
                    // Switching on with fewer than two rows is ignored. Switching off is always
                    // taken.
                    if (a.on && now_.rows.size() < 2) {
                        return Reply{};
                    }
                    Conditions next = now_;
                    next.unionOfRetained = a.on;
                    return change("并集出号", std::move(next));
                });
            },
            [&](const SetComplement& a) {
                return editing([&] {
                    Conditions next = now_;
                    next.complement = a.on;
                    return change("反集", std::move(next));
                });
            },
            [&](const SetGroup& a) {
                return editing([&] {
                    Conditions next = now_;
                    next.group = a.on;
                    return change("组选", std::move(next));
                });
            },
            [&](const SetToleranceLow& a) {
                return editing([&] {
                    // 容错 cannot be edited while 并集出号 is on.
                    if (now_.unionOfRetained) {
                        return Reply{};
                    }
                    Conditions next = now_;
                    // Moving the low end above the high end pushes high along. With 4 rows and
                    // high 1, setting low to 3 gives 3 and 3.
                    next.toleranceLow = std::clamp(a.low, 0, static_cast<int>(now_.rows.size()));
                    next.toleranceHigh = std::max(next.toleranceHigh, next.toleranceLow);
                    return change("容错", std::move(next));
                });
            },
            [&](const SetToleranceHigh& a) {
                return editing([&] {
                    if (now_.unionOfRetained) {
                        return Reply{};
                    }
                    Conditions next = now_;
                    // The mirror case: lowering high below low pulls low down with it.
                    next.toleranceHigh = std::clamp(a.high, 0, static_cast<int>(now_.rows.size()));
                    next.toleranceLow = std::min(next.toleranceLow, next.toleranceHigh);
                    return change("容错", std::move(next));
                });
            },
            [&](const LoadScheme& a) {
                return editing([&] {
                    Reply reply = change("载入方案", fromScheme(a.scheme), ResultFate::Dropped);
                    // change() returns early, without dropping anything, when the scheme equals
                    // the present conditions, so the result and marks are cleared here as well.
                    result_.reset(); // a loaded scheme starts without a result, changed or not
                    marks_.reset();
                    return reply;
                });
            },
            [&](const RestoreScheme& a) {
                return editing([&] {
                    // Bypasses change(), so there is no undo step and conditionsChanged stays
                    // false, and the history is emptied.
                    show(fromScheme(a.scheme));
                    result_.reset();
                    undo_.clear();
                    redo_.clear();
                    return Reply{};
                });
            },
            [&](const Undo&) { return editing([&] { return step(undo_, redo_, true); }); },
            [&](const Redo&) { return editing([&] { return step(redo_, undo_, false); }); },
            [&](const StartRun&) { return busy ? Reply{} : startRun(); },
            [&](const FinishRun& a) { return finishRun(a); },
            [&](const CancelRun&) {
                // Forgetting the ticket makes finishRun() ignore a late outcome. A job not yet
                // taken is discarded, and result_ is left as it was.
                running_.reset();
                runJob_.reset();
                return Reply{};
            },
            [&](const StartDrawCheck& a) { return startDrawCheck(a); },
            [&](const FinishDrawCheck& a) { return finishDrawCheck(a); },
            [&](const DropDrawMarks&) {
                marks_.reset();
                checking_.reset();
                return Reply{};
            },
        },
        action);
}

// An empty list starts nothing and clears the result. Tickets come from one counter shared with
// draw checks, so the two kinds of job never share a number.
Reply Editor::startRun() {
    const Scheme s = scheme();
    if (s.rows.empty()) {
        result_.reset(); // the count always matches the emptied box
        return {};
    }
    if (const std::string problem = optionsProblem(s.options, s.rows.size()); !problem.empty()) {
        return {problem, false};
    }
    const std::uint64_t ticket = nextTicket_++;
    running_ = ticket;
    // Kept so that the result can later be compared with the conditions on screen.
    runScheme_ = s;
    runJob_ = RunJob{ticket, s.rows, s.options};
    return {};
}

// A mismatched ticket means the run was cancelled or replaced, and its outcome is dropped. A
// failure keeps the previous result and its scheme.
Reply Editor::finishRun(const FinishRun& done) {
    if (running_ != done.ticket) {
        return {}; // a run that was given up
    }
    running_.reset();
    if (!done.result) {
        return {"组号失败：" + done.failure, false}; // what was on show stays
    }
    result_ = done.result;
    resultRun_ = done.ticket;
    resultScheme_ = runScheme_;
    return {};
}

// The marks go first, so even a refused check clears the old ones. positionsFromWord() gives no
// value for a word it does not know.
Reply Editor::startDrawCheck(const StartDrawCheck& check) {
    marks_.reset();
    const Scheme s = scheme();
    // A five-digit draw is read whole at five stars, whatever the word says.
    const std::optional<DrawPositions> positions = s.options.stars == 5
                                                       ? std::optional(DrawPositions::Back)
                                                       : positionsFromWord(check.positions);
    if (!positions) {
        return {"位置只能是 前、中 或 后", false};
    }
    if (const auto problem = positionsProblem(s.options.stars, *positions)) {
        return {*problem, false};
    }
    const std::uint64_t ticket = nextTicket_++;
    checking_ = ticket;
    checkRevision_ = revision_;
    checkJob_ = DrawCheckJob{ticket, s.rows, s.options, check.digits, *positions};
    return {};
}

// Both the ticket and the revision must still match. Any change since the check began moved the
// revision, and show() has already cleared checking_.
Reply Editor::finishDrawCheck(const FinishDrawCheck& done) {
    if (checking_ != done.ticket || checkRevision_ != revision_) {
        return {}; // the conditions or the draw changed meanwhile
    }
    checking_.reset();
    if (!done.check) {
        return {done.failure, false};
    }
    marks_ = done.check->rowPasses;
    drawHit_ = done.check->hit;
    return {};
}

// std::exchange leaves the slot empty, so each job is handed out once.
std::optional<RunJob> Editor::takeRunJob() {
    return std::exchange(runJob_, std::nullopt);
}

std::optional<DrawCheckJob> Editor::takeDrawCheckJob() {
    return std::exchange(checkJob_, std::nullopt);
}

Snapshot Editor::snapshot() const {
    Snapshot s;
    s.stars = now_.stars;
    s.editable = !running();
    const int rows = static_cast<int>(now_.rows.size());
    s.unionOfRetained = {now_.unionOfRetained, rows >= 2 && s.editable};
    s.complement = {now_.complement, s.editable};
    s.group = {now_.group, s.editable};
    s.toleranceLow = now_.toleranceLow;
    s.toleranceHigh = now_.toleranceHigh;
    s.toleranceMax = rows;
    s.toleranceEnabled = !now_.unionOfRetained && s.editable;

    const Scheme current = scheme();
    // The result is current only when the scheme it was made from equals the present one. This is
    // why undoing back to those conditions makes it current again.
    const bool current_result = result_ && resultScheme_ == current;
    // A run under way takes precedence over the state of whatever result is still on show.
    if (running()) {
        s.result = ResultState::Running;
    } else if (!result_) {
        s.result = ResultState::None;
    } else {
        s.result = current_result ? ResultState::Current : ResultState::Stale;
    }
    s.resultShown = result_ != nullptr;
    s.resultRun = result_ ? resultRun_ : 0;
    s.countText = result_ ? result_->countCaption : "0注";
    if (running()) {
        s.runningText = "组号中…";
    }
    if (result_ && !current_result) {
        s.staleText = kStaleResultText;
    }

    s.rows.reserve(now_.rows.size());
    // Marks are shown only while their count matches the rows.
    const bool marked = marks_ && marks_->size() == now_.rows.size();
    for (std::size_t r = 0; r < now_.rows.size(); ++r) {
        RowShown shown{now_.rows[r], DrawMark::None, std::nullopt};
        if (marked) {
            shown.mark = (*marks_)[r] ? DrawMark::Pass : DrawMark::Fail;
        }
        // Per-row failure counts are shown only for a current result, since a stale one was
        // counted against other rows.
        if (current_result && r < result_->rowFailures.size()) {
            shown.failures = result_->rowFailures[r];
        }
        s.rows.push_back(std::move(shown));
    }
    if (marked) {
        s.drawVerdict = drawHit_ ? "命中" : "未中";
    }
    s.drawChecking = checking_.has_value();
    // For star counts below five, only the words that positionsProblem() accepts are offered, so
    // the list matches what startDrawCheck() takes.
    if (now_.stars == 5) {
        s.drawPositions = {"全"};
        s.drawPositionsChoosable = false;
    } else {
        // The words the draw check itself takes for this star count.
        for (const char* word : {"前", "中", "后"}) {
            if (!positionsProblem(now_.stars, *positionsFromWord(word))) {
                s.drawPositions.emplace_back(word);
            }
        }
    }

    // Undo and redo are offered only while the conditions can be edited, matching the refusal in
    // apply().
    s.canUndo = !undo_.empty() && s.editable;
    s.canRedo = !redo_.empty() && s.editable;
    s.undoText = undo_.empty() ? std::string() : undo_.back().name;
    s.redoText = redo_.empty() ? std::string() : redo_.back().name;
    s.revision = revision_;
    s.notice = notice_;
    return s;
}

} // namespace zorvane::editing

#include "editing/editor.h"

#include "conditions/kind_table.h"
#include "engine/text_excerpt.h"

#include <algorithm>
#include <exception>
#include <new>

namespace zorvane::editing {

namespace {

const char* const kStarWords[] = {"", "", "二星", "三星", "四星", "五星"};

template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// --- statistics cells to rows ---

// One row built on a copy of the panel, as a player would click it: the kind, the option and
// the values by their captions, then the kind's own builder.
BuildResult buildOnPanel(PanelModel panel, std::string_view kind, std::string_view option,
                         const std::vector<std::string>& values) {
    const auto find = [](const auto& labels, std::string_view caption) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (labels[i].shown && labels[i].caption == caption) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    };
    const int kindIndex = find(panel.kindLabels, kind);
    if (kindIndex == 0) {
        return buildWarning("没有" + std::string(kind) + "条件");
    }
    panel.clickKind(kindIndex);
    const int optionIndex = find(panel.optionLabels, option);
    if (optionIndex == 0) {
        return buildWarning(std::string(kind) + "没有选项 " + std::string(option));
    }
    panel.clickOption(optionIndex);
    for (const std::string& value : values) {
        const int valueIndex = find(panel.valueLabels, value);
        if (valueIndex == 0) {
            return buildWarning(std::string(option) + "没有值 " + value);
        }
        panel.clickValue(valueIndex);
    }
    const KindPanel* chosen = panel.chosenPanel();
    return chosen != nullptr ? chosen->build(panel) : BuildResult{};
}

// 定位胆: each position's digits; with some positions empty, every chosen position must hit.
BuildResult buildPositional(PanelModel panel, const std::vector<FigureDigit>& digits) {
    for (std::size_t i = 0; i < panel.kindLabels.size(); ++i) {
        if (panel.kindLabels[i].caption == "定位胆") {
            panel.clickKind(static_cast<int>(i) + 1);
        }
    }
    std::vector<bool> used(static_cast<std::size_t>(panel.stars) + 1, false);
    for (const FigureDigit& d : digits) {
        if (d.position < 1 || d.position > panel.stars || d.digit < 0 || d.digit > 9) {
            return buildWarning("没有第" + std::to_string(d.position) + "位的号码 " +
                                std::to_string(d.digit));
        }
        const int index = 10 * (d.position - 1) + d.digit + 1;
        if (!panel.valueLabels[static_cast<std::size_t>(index - 1)].selected) {
            panel.clickValue(index);
        }
        used[static_cast<std::size_t>(d.position)] = true;
    }
    const auto positions = static_cast<int>(std::count(used.begin(), used.end(), true));
    if (positions == 0) {
        return buildWarning("请选择号码");
    }
    if (positions < panel.stars) {
        for (std::size_t i = 0; i < panel.hitCountLabels.size(); ++i) {
            if (panel.hitCountLabels[i].caption == std::to_string(positions)) {
                panel.clickHitCount(static_cast<int>(i) + 1);
            }
        }
    }
    const KindPanel* chosen = panel.chosenPanel();
    return chosen != nullptr ? chosen->build(panel) : BuildResult{};
}

// The 大小 / 单双 options that hold exactly `count` digits of the class (big or odd) among
// `stars`; two stars state one of each only as two orders.
std::vector<std::string> classCountOptions(bool big, int stars, int count) {
    const std::string cls = big ? "大" : "单";
    const std::string other = big ? "小" : "双";
    if (count == stars) {
        return {cls + "数"};
    }
    if (count == 0) {
        return {other + "数"};
    }
    switch (stars) {
    case 2:
        return {cls + " " + other, other + " " + cls};
    case 3:
        return {count == 2 ? cls + " = 2" : other + " = 2"};
    case 4:
        if (count == 2) {
            return {big ? "大 = 2" : "2单2双"};
        }
        return {count == 3 ? cls + " = 3" : other + " = 3"};
    default:
        return {std::to_string(count) + cls + std::to_string(stars - count) + other};
    }
}

struct FigureRows {
    std::vector<ConditionRecord> rows;
    std::string warning;
};

FigureRows figureRows(const PanelModel& panel, const AddFigureRow& a) {
    FigureRows out;
    const auto add = [&](const BuildResult& built, bool retain) {
        if (!built.added()) {
            out.warning = built.warning.empty() ? "无法生成条件" : built.warning;
            return false;
        }
        out.rows.push_back({built.text, built.kindCode, retain});
        return true;
    };
    if (!a.category) {
        add(buildPositional(panel, a.digits), a.retain);
        return out;
    }
    const int stars = panel.stars;
    const stats::CategoryClasses& classes = stats::categoryClasses(stars, *a.category);
    std::vector<bool> chosen(classes.values.size(), false);
    for (const std::string& value : a.values) {
        const auto at = std::find(classes.values.begin(), classes.values.end(), value);
        if (at == classes.values.end()) {
            out.warning = std::string(stats::categoryName(*a.category)) + "没有值 " + value;
            return out;
        }
        chosen[static_cast<std::size_t>(at - classes.values.begin())] = true;
    }
    if (a.values.empty()) {
        out.warning = "请选择" + std::string(stats::categoryName(*a.category)) + "的值";
        return out;
    }
    const bool many = stars >= 4;
    const auto whole = [&](std::string_view kind, std::string_view option) {
        add(buildOnPanel(panel, kind, option, a.values), a.retain);
    };
    switch (*a.category) {
    case stats::Category::Sum:
        whole("和 值", stars == 2 ? "和值" : stars == 3 ? "三码和" : "总和");
        return out;
    case stats::Category::SumTail:
        whole("合 尾", stars == 2 ? "合值" : stars == 3 ? "三码尾" : "总尾");
        return out;
    case stats::Category::Pattern:
        whole("形 态", "形态");
        return out;
    case stats::Category::PrimeComposite:
        whole("质 合", "质合比");
        return out;
    case stats::Category::Routes:
        whole("012路", "路数比");
        return out;
    case stats::Category::Span:
        if (!many) {
            whole("跨 度", stars == 2 ? "二码跨" : "大小跨");
            return out;
        }
        break;
    case stats::Category::BigSmall:
    case stats::Category::OddEven:
        break;
    }
    if (*a.category == stats::Category::Span) {
        // Four and five stars state the whole span only as 最大跨 (every pair's span, so the
        // whole span, at most the value): a run of spans from one end, or between two.
        const auto first =
            static_cast<int>(std::find(chosen.begin(), chosen.end(), true) - chosen.begin());
        const auto last =
            static_cast<int>(chosen.rend() - std::find(chosen.rbegin(), chosen.rend(), true)) - 1;
        if (std::count(chosen.begin(), chosen.end(), true) != last - first + 1) {
            out.warning = "四星、五星的跨度只能选连续的一段";
            return out;
        }
        const auto atMost = [&](int span, bool retain) {
            return add(buildOnPanel(panel, "跨 度", "最大跨", {std::to_string(span)}), retain);
        };
        if (a.retain) {
            if (atMost(last, true) && first > 0) {
                atMost(first - 1, false);
            }
        } else if (first == 0) {
            atMost(last, false);
        } else if (last == 9) {
            atMost(first - 1, true);
        } else {
            out.warning = "四星、五星的跨度只能排除从 0 或到 9 的一段";
        }
        return out;
    }
    // 大小比 and 奇偶比: a ratio c:(stars - c) is the value at index stars - c.
    const bool big = *a.category == stats::Category::BigSmall;
    const std::string kind = big ? "大 小" : "单 双";
    const auto count = [&](std::size_t value) { return stars - static_cast<int>(value); };
    if (a.retain && a.values.size() == 1) {
        const std::size_t value = static_cast<std::size_t>(
            std::find(chosen.begin(), chosen.end(), true) - chosen.begin());
        const std::vector<std::string> options = classCountOptions(big, stars, count(value));
        if (options.size() == 1) {
            add(buildOnPanel(panel, kind, options[0], {}), true);
            return out;
        }
    }
    for (std::size_t value = 0; value < chosen.size(); ++value) {
        if (chosen[value] == a.retain) {
            continue; // kept, or not asked to go
        }
        for (const std::string& option : classCountOptions(big, stars, count(value))) {
            if (!add(buildOnPanel(panel, kind, option, {}), false)) {
                return out;
            }
        }
    }
    if (out.rows.empty()) {
        out.warning = "所选的值包含全部号码，无需条件";
    }
    return out;
}

} // namespace

std::string runFailureMessage(const std::vector<ConditionRecord>& rows, const std::exception& e) {
    if (const auto* unreadable = dynamic_cast<const UnreadableCondition*>(&e)) {
        const std::size_t row = unreadable->row();
        const std::string given = row < rows.size() ? rowForm(rows[row]) : std::string();
        return "第" + std::to_string(row + 1) + "行 " + textExcerpt(given) + "：" +
               unreadable->reason();
    }
    return e.what();
}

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

Editor::Conditions Editor::normalised(Conditions c) {
    const int rows = static_cast<int>(c.rows.size());
    if (rows < 2) {
        c.unionOfRetained = false; // 并集出号 needs two rows to unite
    }
    c.toleranceHigh = std::clamp(c.toleranceHigh, 0, rows);
    c.toleranceLow = std::clamp(c.toleranceLow, 0, c.toleranceHigh);
    return c;
}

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

Reply Editor::change(const std::string& name, Conditions next, ResultFate fate) {
    next = normalised(std::move(next));
    if (next == now_) {
        return {};
    }
    undo_.push_back({now_, next, name, fate});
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
                    const std::size_t cleared = now_.rows.size();
                    const std::string name = std::string("改为") + kStarWords[a.stars];
                    Reply reply = change(name, std::move(next), ResultFate::Dropped);
                    if (reply.conditionsChanged && cleared > 0) {
                        notice_ = name + "：已清空 " + std::to_string(cleared) + " 行条件，可撤销";
                    }
                    return reply;
                });
            },
            [&](const SetUnion& a) {
                return editing([&] {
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
                    if (now_.unionOfRetained) {
                        return Reply{};
                    }
                    Conditions next = now_;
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
                    next.toleranceHigh = std::clamp(a.high, 0, static_cast<int>(now_.rows.size()));
                    next.toleranceLow = std::min(next.toleranceLow, next.toleranceHigh);
                    return change("容错", std::move(next));
                });
            },
            [&](const LoadScheme& a) {
                return editing([&] {
                    Reply reply = change("载入方案", fromScheme(a.scheme), ResultFate::Dropped);
                    result_.reset(); // a loaded scheme starts without a result, changed or not
                    marks_.reset();
                    return reply;
                });
            },
            [&](const RestoreScheme& a) {
                return editing([&] {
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
    runScheme_ = s;
    runJob_ = RunJob{ticket, s.rows, s.options};
    return {};
}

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
    const bool current_result = result_ && resultScheme_ == current;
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
    const bool marked = marks_ && marks_->size() == now_.rows.size();
    for (std::size_t r = 0; r < now_.rows.size(); ++r) {
        RowShown shown{now_.rows[r], DrawMark::None, std::nullopt};
        if (marked) {
            shown.mark = (*marks_)[r] ? DrawMark::Pass : DrawMark::Fail;
        }
        if (current_result && r < result_->rowFailures.size()) {
            shown.failures = result_->rowFailures[r];
        }
        s.rows.push_back(std::move(shown));
    }
    if (marked) {
        s.drawVerdict = drawHit_ ? "命中" : "未中";
    }
    s.drawChecking = checking_.has_value();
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

    s.canUndo = !undo_.empty() && s.editable;
    s.canRedo = !redo_.empty() && s.editable;
    s.undoText = undo_.empty() ? std::string() : undo_.back().name;
    s.redoText = redo_.empty() ? std::string() : redo_.back().name;
    s.revision = revision_;
    s.notice = notice_;
    return s;
}

} // namespace zorvane::editing

// The web edition's window onto the core: one editing session (the editor of editing/, with the
// panel model, the conditions, the result and the undo history) and the runs, merges and
// conversions, all taking and giving texts and plain values. The page draws what this returns
// and decides nothing itself.

#include "backtest/backtest.h"
#include "backtest/draw_statistics.h"
#include "conditions/condition_kinds.h"
#include "conditions/kind_table.h"
#include "editing/editor.h"
#include "engine/generation.h"
#include "engine/number_list.h"
#include "engine/text_excerpt.h"
#include "merge/conversion_options.h"
#include "merge/list_merging.h"
#include "merge/list_reading.h"
#include "merge/merge_result_state.h"
#include "merge/star_conversion.h"
#include "panel/panel_model.h"
#include "scheme/scheme_file.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zorvane::web {

using emscripten::val;

namespace {

val labelValue(const SelectorLabel& label) {
    val v = val::object();
    v.set("caption", label.caption);
    v.set("shown", label.shown);
    v.set("selected", label.selected);
    v.set("enabled", label.enabled);
    v.set("share", label.share);
    return v;
}

template <class Labels> val labelArray(const Labels& labels) {
    val a = val::array();
    for (const SelectorLabel& l : labels) {
        a.call<void>("push", labelValue(l));
    }
    return a;
}

val failure(const std::string& message) {
    val v = val::object();
    v.set("ok", false);
    v.set("error", message);
    return v;
}

val success() {
    val v = val::object();
    v.set("ok", true);
    return v;
}

std::string schemeTooLargeMessage() {
    return "文件超过 1 MB，不是方案";
}

val toggle(const editing::Toggle& t) {
    val v = val::object();
    v.set("checked", t.checked);
    v.set("enabled", t.enabled);
    return v;
}

const char* resultWord(editing::ResultState state) {
    switch (state) {
    case editing::ResultState::Running:
        return "running";
    case editing::ResultState::Current:
        return "current";
    case editing::ResultState::Stale:
        return "stale";
    case editing::ResultState::None:
        break;
    }
    return "none";
}

// The fields of an action object as the page sends them. A field that is missing or of the wrong
// type is named in `problem`, so a page that sends a bad action hears why instead of a guess.
class ActionFields {
public:
    ActionFields(const val& action, std::string& problem) : action_(action), problem_(problem) {}

    int number(const char* name) {
        const val field = action_[name];
        const double d = field.isNumber() ? field.as<double>() : std::nan("");
        // NaN and numbers past an int are refused before the cast, which could not hold them.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<int>::max() ||
            d != std::trunc(d)) {
            fail(name, "整数");
            return 0;
        }
        return static_cast<int>(d);
    }
    bool flag(const char* name) {
        const val field = action_[name];
        if (!field.isTrue() && !field.isFalse()) {
            fail(name, " true 或 false");
            return false;
        }
        return field.isTrue();
    }
    bool ok() const { return problem_.empty(); }

private:
    void fail(const char* name, const char* wanted) {
        if (problem_.empty()) {
            problem_ = std::string(word(name)) + "须是" + wanted;
        }
    }
    // The player's word for a field, so that a box left empty is named as the page shows it.
    static const char* word(const std::string& name) {
        static const std::map<std::string, const char*> words = {
            {"low", "容错下限"}, {"high", "容错上限"}, {"stars", "星数"},     {"row", "行号"},
            {"from", "行号"},    {"to", "目标行号"},   {"index", "标签序号"}, {"on", "开关"},
            {"retain", "保留"},  {"checked", "计重"}};
        const auto found = words.find(name);
        return found != words.end() ? found->second : "操作的参数";
    }
    const val& action_;
    std::string& problem_;
};

// The editor's action an object names by its type, or nothing with `problem` saying why. Runs and
// draw checks are started and finished by generate() and check(), which run them in place.
std::optional<editing::Action> actionOf(const val& action, std::string& problem) {
    using namespace editing;
    if (action.isNull() || action.typeOf().as<std::string>() != "object" ||
        !action["type"].isString()) {
        problem = "操作须是带 type 的对象";
        return std::nullopt;
    }
    const std::string type = action["type"].as<std::string>();
    ActionFields f(action, problem);
    std::optional<Action> a;
    if (type == "ClickKind") {
        a = ClickKind{f.number("index")};
    } else if (type == "ClickValue") {
        a = ClickValue{f.number("index")};
    } else if (type == "ClickOption") {
        a = ClickOption{f.number("index")};
    } else if (type == "ClickPosition") {
        a = ClickPosition{f.number("index")};
    } else if (type == "ClickHitCount") {
        a = ClickHitCount{f.number("index")};
    } else if (type == "ClearValueRow") {
        a = ClearValueRow{f.number("row")};
    } else if (type == "InvertValueRow") {
        a = InvertValueRow{f.number("row")};
    } else if (type == "SetWeight") {
        a = SetWeight{f.flag("checked")};
    } else if (type == "AddFromPanel") {
        a = AddFromPanel{f.flag("retain")};
    } else if (type == "DeleteRow") {
        a = DeleteRow{f.number("row")};
    } else if (type == "MoveRow") {
        const int from = f.number("from");
        a = MoveRow{from, f.number("to")};
    } else if (type == "SetRetain") {
        const int row = f.number("row");
        a = SetRetain{row, f.flag("retain")};
    } else if (type == "ClearRows") {
        a = ClearRows{};
    } else if (type == "SetStars") {
        a = SetStars{f.number("stars")};
    } else if (type == "SetUnion") {
        a = SetUnion{f.flag("on")};
    } else if (type == "SetComplement") {
        a = SetComplement{f.flag("on")};
    } else if (type == "SetGroup") {
        a = SetGroup{f.flag("on")};
    } else if (type == "SetToleranceLow") {
        a = SetToleranceLow{f.number("low")};
    } else if (type == "SetToleranceHigh") {
        a = SetToleranceHigh{f.number("high")};
    } else if (type == "Undo") {
        a = Undo{};
    } else if (type == "Redo") {
        a = Redo{};
    } else if (type == "StartRun") {
        a = StartRun{};
    } else if (type == "DropDrawMarks") {
        a = DropDrawMarks{};
    } else {
        problem = "没有这种操作：" + type;
        return std::nullopt;
    }
    if (!f.ok()) {
        return std::nullopt;
    }
    return a;
}

} // namespace

// The main window's state without widgets: one editor. The page gives it actions as plain
// objects ({type: "SetStars", stars: 3}) and draws the snapshot each answer carries.
class Session {
public:
    Session() : editor_(conditionKinds()) {}

    // One action; the answer holds the editor's warning (empty when none), whether the conditions
    // changed, and the snapshot to draw.
    val apply(const val& action) {
        std::string problem;
        const std::optional<editing::Action> a = actionOf(action, problem);
        if (!a) {
            return answer({problem, false});
        }
        return answer(editor_.apply(*a));
    }

    val snapshot() const {
        const editing::Snapshot s = editor_.snapshot();
        val v = val::object();
        v.set("stars", s.stars);
        val rows = val::array();
        for (const editing::RowShown& r : s.rows) {
            val row = val::object();
            row.set("text", r.row.text);
            row.set("kindCode", r.row.kindCode);
            row.set("retain", r.row.retain);
            row.set("mark", r.mark == editing::DrawMark::Pass   ? "pass"
                            : r.mark == editing::DrawMark::Fail ? "fail"
                                                                : "");
            if (r.failures) {
                row.set("failures", static_cast<double>(*r.failures));
            }
            rows.call<void>("push", row);
        }
        v.set("rows", rows);
        v.set("editable", s.editable);
        v.set("union", toggle(s.unionOfRetained));
        v.set("complement", toggle(s.complement));
        v.set("group", toggle(s.group));
        v.set("toleranceLow", s.toleranceLow);
        v.set("toleranceHigh", s.toleranceHigh);
        v.set("toleranceMax", s.toleranceMax);
        v.set("toleranceEnabled", s.toleranceEnabled);
        v.set("result", resultWord(s.result));
        v.set("countText", s.countText);
        v.set("staleText", s.staleText);
        v.set("resultShown", s.resultShown);
        v.set("drawVerdict", s.drawVerdict);
        val positions = val::array();
        for (const std::string& p : s.drawPositions) {
            positions.call<void>("push", p);
        }
        v.set("drawPositions", positions);
        v.set("drawPositionsChoosable", s.drawPositionsChoosable);
        v.set("canUndo", s.canUndo);
        v.set("canRedo", s.canRedo);
        v.set("undoText", s.undoText);
        v.set("redoText", s.redoText);
        v.set("revision", static_cast<double>(s.revision));
        v.set("panel", panel());
        return v;
    }

    // --- schemes ---
    std::string schemeText() const { return writeScheme(editor_.scheme()); }
    // Takes a scheme's text (a loaded file, a drop): the answer's warning is empty when it was
    // taken, else why it is refused; the conditions are then left as they were.
    val loadScheme(const std::string& text) { return take(text, true); }
    // The same for the autosaved scheme at start: not an edit to undo.
    val restoreScheme(const std::string& text) { return take(text, false); }

    // --- runs ---
    // 组号 in place: the run the last StartRun began (or one begun here), handed back to the
    // editor. The result text, or why there is none; the snapshot either way.
    val generate() {
        if (!editor_.running()) {
            const editing::Reply started = editor_.apply(editing::StartRun{});
            if (!started.warning.empty()) {
                return withSnapshot(failure(started.warning));
            }
        }
        const std::optional<editing::RunJob> job = editor_.takeRunJob();
        if (job) {
            const editing::Reply done = editor_.apply(editing::runJob(*job, conditionKinds()));
            if (!done.warning.empty()) {
                return withSnapshot(failure(done.warning));
            }
        }
        // No job: there were no rows, and the editor emptied the result.
        const GenerationResult* result = editor_.result();
        val v = success();
        v.set("text", result != nullptr ? result->text() : std::string());
        v.set("countCaption", editor_.snapshot().countText);
        return withSnapshot(v);
    }

    // 开奖核对 in place: the marks and the verdict are in the snapshot.
    val check(const std::string& digits, const std::string& positionsWord) {
        const editing::Reply started =
            editor_.apply(editing::StartDrawCheck{digits, positionsWord});
        if (!started.warning.empty()) {
            return withSnapshot(failure(started.warning));
        }
        if (const std::optional<editing::DrawCheckJob> job = editor_.takeDrawCheckJob()) {
            const editing::Reply done = editor_.apply(editing::runJob(*job, conditionKinds()));
            if (!done.warning.empty()) {
                return withSnapshot(failure(done.warning));
            }
        }
        return withSnapshot(success());
    }

    // 历史回测 over a history's text, read with the desktop's reader and limits.
    val backtest(const std::string& historyText, const std::string& positionsWord) const {
        const Scheme s = editor_.scheme();
        // A five-digit draw is read whole at five stars, as the editor reads it for 开奖核对.
        const auto positions = s.options.stars == 5 ? std::optional(DrawPositions::Back)
                                                    : positionsFromWord(positionsWord);
        if (!positions) {
            return failure("位置只能是 前、中 或 后");
        }
        if (const auto problem = positionsProblem(s.options.stars, *positions)) {
            return failure(*problem);
        }
        if (historyText.size() > static_cast<std::size_t>(kMaxHistoryBytes)) {
            return failure(historyTooLarge("开奖历史"));
        }
        const History history = readHistory(historyText, s.options.stars);
        if (!history.encodingProblem.empty()) {
            return failure("开奖历史" + history.encodingProblem);
        }
        std::string read = "读入 " + std::to_string(history.draws.size()) + " 期，跳过 " +
                           std::to_string(history.skippedLines) + " 行";
        if (!history.bad.empty()) {
            val v = failure("开奖历史有 " + std::to_string(history.bad.size()) + " 行无法读入：\n" +
                            describeBadLines(history));
            v.set("readCaption", read + "，" + std::to_string(history.bad.size()) +
                                     " 行无法读入（须改正后才能回测）");
            return v;
        }
        if (history.draws.empty()) {
            val v = failure("开奖历史中没有开奖号码");
            v.set("readCaption", read);
            return v;
        }
        try {
            const BacktestResult r =
                runBacktest(s.rows, s.options, conditionKinds(), history.draws, *positions);
            val v = success();
            v.set("readCaption", read);
            v.set("summary", r.summary());
            v.set("stars", s.options.stars);
            v.set("hits", static_cast<double>(r.hits));
            v.set("coverage", static_cast<double>(r.coverage));
            v.set("universe", static_cast<double>(r.universe));
            val draws = val::array();
            std::vector<int> numbers;
            numbers.reserve(r.draws.size());
            for (std::size_t d = 0; d < r.draws.size(); ++d) {
                val draw = val::object();
                draw.set("line", static_cast<double>(history.draws[d].line));
                draw.set("label", history.draws[d].label);
                draw.set("digits", history.draws[d].digits);
                std::string number;
                appendNumber(number, r.draws[d].number, s.options.stars);
                number.pop_back();
                draw.set("number", number);
                draw.set("hit", r.draws[d].hit);
                draws.call<void>("push", draw);
                numbers.push_back(r.draws[d].number);
            }
            v.set("draws", draws);
            val passes = val::array();
            for (std::size_t p : r.rowPasses) {
                passes.call<void>("push", static_cast<double>(p));
            }
            v.set("rowPasses", passes);
            val statistics = val::array();
            for (DrawStatistic statistic : allStatistics()) {
                val st = val::object();
                st.set("name", statisticName(statistic));
                val bins = val::array();
                for (const StatisticBin& b :
                     statisticDistribution(statistic, s.options.stars, numbers)) {
                    val bin = val::object();
                    bin.set("label", b.label);
                    bin.set("history", static_cast<double>(b.history));
                    bin.set("all", static_cast<double>(b.all));
                    bins.call<void>("push", bin);
                }
                st.set("bins", bins);
                statistics.call<void>("push", st);
            }
            v.set("statistics", statistics);
            return v;
        } catch (const std::exception& e) {
            return failure(editing::runFailureMessage(s.rows, e));
        }
    }

private:
    val panel() const {
        const PanelModel& panel = editor_.panel();
        val v = val::object();
        v.set("stars", panel.stars);
        v.set("chosenKind", panel.chosenKind);
        v.set("kindLabels", labelArray(panel.kindLabels));
        v.set("rowLabels", labelArray(panel.rowLabels));
        val buttons = val::array();
        for (const RowButtons& b : panel.rowButtons) {
            buttons.call<void>("push", b.shown);
        }
        v.set("rowButtons", buttons);
        v.set("valueRows", kValueRows);
        v.set("valueLabels", labelArray(panel.valueLabels));
        v.set("hitCountLabels", labelArray(panel.hitCountLabels));
        v.set("optionLabels", labelArray(panel.optionLabels));
        v.set("positionLabels", labelArray(panel.positionLabels));
        v.set("weightBoxShown", panel.weightBoxShown);
        v.set("weightChecked", panel.weightChecked);
        v.set("hitFrameShown", panel.hitFrame.shown && panel.hitFrame.width > 0);
        v.set("optionCaptionShown", panel.optionCaptionShown);
        v.set("note", panel.note);
        v.set("positionRowShown", panel.layout.positionHeight > 1);
        v.set("valueAreaShown", panel.valueAreaShown && panel.layout.valueHeight > 1);
        v.set("optionAreaShown", panel.optionAreaShown && panel.layout.optionHeight > 1);
        return v;
    }

    val answer(const editing::Reply& reply) const {
        val v = val::object();
        v.set("warning", reply.warning);
        v.set("conditionsChanged", reply.conditionsChanged);
        v.set("snapshot", snapshot());
        return v;
    }

    val withSnapshot(val v) const {
        v.set("snapshot", snapshot());
        return v;
    }

    val take(const std::string& text, bool undoable) {
        if (text.size() > kMaxSchemeBytes) {
            return answer({schemeTooLargeMessage(), false});
        }
        SchemeReading reading = readScheme(text, conditionKinds());
        if (!reading.ok()) {
            return answer({reading.reason(), false});
        }
        if (undoable) {
            return answer(editor_.apply(editing::LoadScheme{*reading}));
        }
        return answer(editor_.apply(editing::RestoreScheme{*reading}));
    }

    editing::Editor editor_;
};

// The merge tool: its conversion page (the conversion chosen and its twenty boxes) and whether
// the result on show is still what its inputs give. The page tells every change of a box's text
// and draws status() after each answer.
class MergeTool {
public:
    MergeTool() { state_.conversionChanged(options_); }

    val items() const {
        val a = val::array();
        for (const merge::ConversionItem& item : merge::conversionItems()) {
            a.call<void>("push", std::string(item.caption));
        }
        return a;
    }
    int chosen() const { return static_cast<int>(options_.conversion()); }
    void choose(int index) {
        if (index >= 0 && index < merge::kConversionCount) {
            options_.selectConversion(static_cast<merge::Conversion>(index));
            state_.conversionChanged(options_);
        }
    }
    void click(int box) {
        if (box >= 0 && box < merge::ConversionOptions::kBoxes) {
            options_.click(box);
            state_.conversionChanged(options_);
        }
    }
    void selectAllGroups() { settle(&merge::ConversionOptions::selectAllGroups); }
    void clearGroups() { settle(&merge::ConversionOptions::clearGroups); }
    void selectAllHits() { settle(&merge::ConversionOptions::selectAllHits); }
    void clearHits() { settle(&merge::ConversionOptions::clearHits); }
    val boxes() const {
        val a = val::array();
        for (int i = 0; i < merge::ConversionOptions::kBoxes; ++i) {
            const auto& b = options_.box(i);
            val box = val::object();
            box.set("caption", b.caption);
            box.set("shown", b.shown);
            box.set("checked", b.checked);
            a.call<void>("push", box);
        }
        return a;
    }

    // Box "A" or "B" now holds `typed`: its count caption, as the window reads it.
    val typed(const std::string& box, const std::string& typed) {
        state_.listTyped(box == "B" ? merge::List::B : merge::List::A, typed);
        merge::TypedList list;
        list.read(typed);
        val v = val::object();
        v.set("stars", list.stars());
        v.set("count", list.count());
        v.set("countCaption", merge::boxCountCaption(list.count(), list.invalid()));
        v.set("invalidText", merge::invalidPiecesText(list, 5));
        return v;
    }

    // One of the four merges (0 交集, 1 并集, 2 A排除B, 3 B排除A) of the boxes as typed.
    val merge(int operation, const std::string& typedA, const std::string& typedB) {
        if (operation < 0 || operation > 3) {
            return failure("没有这种合并");
        }
        state_.listTyped(merge::List::A, typedA);
        state_.listTyped(merge::List::B, typedB);
        merge::MergeResultState::Source source = state_.mergeSource();
        merge::TypedList a;
        merge::TypedList b;
        a.read(typedA);
        b.read(typedB);
        const auto result = merge::mergeLists(static_cast<merge::MergeOperation>(operation), a, b);
        if (!result) {
            return failure(std::string(merge::kStarCountMismatchMessage));
        }
        state_.shown(std::move(source));
        return shownResult(*result);
    }

    // Converts list A with the boxes as they are.
    val convert(const std::string& listA) {
        state_.listTyped(merge::List::A, listA);
        merge::MergeResultState::Source source = state_.conversionSource();
        merge::TypedList a;
        a.read(listA);
        const auto result = merge::convertList(options_.conversion(), a.numbers(), a.stars(),
                                               options_.checkedGroups(), options_.checkedHits());
        if (!result) {
            return failure(std::string(merge::kConversionMismatchMessage));
        }
        state_.shown(std::move(source));
        return shownResult(*result);
    }

    // The result box was emptied.
    void cleared() { state_.cleared(); }

    // "none", "current" or "stale", with the stale result's note.
    val status() const {
        val v = val::object();
        const merge::ResultStatus status = state_.status();
        v.set("status", std::string(status == merge::ResultStatus::Stale     ? "stale"
                                    : status == merge::ResultStatus::Current ? "current"
                                                                             : "none"));
        v.set("note", std::string(state_.note()));
        return v;
    }

private:
    void settle(void (merge::ConversionOptions::*change)()) {
        (options_.*change)();
        state_.conversionChanged(options_);
    }
    val shownResult(const std::string& text) const {
        val v = success();
        v.set("text", text);
        v.set("countCaption", countCaption(merge::readList(text).count));
        return v;
    }

    merge::ConversionOptions options_;
    merge::MergeResultState state_;
};

bool mergeResultActionsAllowed(const std::string& text) {
    return merge::resultActionsAllowed(text);
}

// A scheme's text generated as `zorvane-cli generate --scheme FILE` generates it: the result
// text, or the message the command line gives after its prefix (and after "方案 FILE：" for a
// refused scheme).
val generateScheme(const std::string& text) {
    if (text.size() > kMaxSchemeBytes) {
        return failure(schemeTooLargeMessage());
    }
    SchemeReading reading = readScheme(text, conditionKinds());
    if (!reading.ok()) {
        return failure(reading.reason());
    }
    const Scheme& s = *reading;
    if (const std::string problem = optionsProblem(s.options, s.rows.size()); !problem.empty()) {
        return failure(problem);
    }
    try {
        const GenerationResult result =
            zorvane::generate(s.rows, s.options, conditionKinds(), RowSets::Dropped);
        val v = success();
        v.set("text", result.text());
        v.set("countCaption", result.countCaption);
        return v;
    } catch (const std::exception& e) {
        return failure(editing::runFailureMessage(s.rows, e));
    }
}

// One five-star run over rows of the costlier kinds, made when the module has loaded: the engine
// then runs the user's first 组号 on optimized code instead of the first, unoptimized tier.
void warmUp() {
    const std::vector<ConditionRecord> rows = {
        {"3单2双 值 =1,3", 601, true},
        {"最大跨 值 =3", 901, false},
        {"定位 1,,3,,5 = 3", 202, false},
        {"两码差定位 ,4,,6, = 2", 202, false},
        {"2大3小", 501, true},
        {"凸型3", 1001, true},
        {"开奖号 12 = 12", 102, true},
        {"二码和 值 =5;9;13", 701, false},
        {"两码合 13配579", 101, false},
        {"2连 值 =4", 401, true},
    };
    try {
        (void)zorvane::generate(rows, GenerationOptions(5, false, true), conditionKinds(),
                                RowSets::Dropped)
            .text();
    } catch (const std::exception&) {
        // Only a warm-up: a row the kinds no longer read costs nothing here.
    }
}

// The limits the page applies before it reads a file, with the refusals it then shows.
val limits() {
    val v = val::object();
    v.set("schemeBytes", static_cast<double>(kMaxSchemeBytes));
    v.set("historyBytes", static_cast<double>(kMaxHistoryBytes));
    v.set("schemeTooLarge", schemeTooLargeMessage());
    return v;
}

std::string historyFileTooLarge(const std::string& name, double bytes) {
    return historyTooLarge(name, static_cast<std::int64_t>(bytes));
}

EMSCRIPTEN_BINDINGS(zorvane) {
    using emscripten::class_;
    using emscripten::function;
    class_<Session>("Session")
        .constructor<>()
        .function("apply", &Session::apply)
        .function("snapshot", &Session::snapshot)
        .function("schemeText", &Session::schemeText)
        .function("loadScheme", &Session::loadScheme)
        .function("restoreScheme", &Session::restoreScheme)
        .function("generate", &Session::generate)
        .function("check", &Session::check)
        .function("backtest", &Session::backtest);
    class_<MergeTool>("MergeTool")
        .constructor<>()
        .function("items", &MergeTool::items)
        .function("chosen", &MergeTool::chosen)
        .function("choose", &MergeTool::choose)
        .function("click", &MergeTool::click)
        .function("selectAllGroups", &MergeTool::selectAllGroups)
        .function("clearGroups", &MergeTool::clearGroups)
        .function("selectAllHits", &MergeTool::selectAllHits)
        .function("clearHits", &MergeTool::clearHits)
        .function("boxes", &MergeTool::boxes)
        .function("typed", &MergeTool::typed)
        .function("merge", &MergeTool::merge)
        .function("convert", &MergeTool::convert)
        .function("cleared", &MergeTool::cleared)
        .function("status", &MergeTool::status);
    function("mergeResultActionsAllowed", &mergeResultActionsAllowed);
    function("generateScheme", &generateScheme);
    function("limits", &limits);
    function("warmUp", &warmUp);
    function("historyFileTooLarge", &historyFileTooLarge);
}

} // namespace zorvane::web

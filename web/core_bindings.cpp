// The web edition's window onto the core: one editing session (the editor of editing/, with the
// panel model, the conditions, the result and the undo history), its runs and draw checks, the
// merge tool, backtests, and the draw book (the book's editor of draws/, the import preview and
// the 走势 view over the book), all taking and giving texts and plain values. The page draws
// what this returns and decides nothing itself.

#include "backtest/backtest.h"
#include "backtest/draw_statistics.h"
#include "backtest/list_bet.h"
#include "backtest/verdict.h"
#include "conditions/condition_kinds.h"
#include "conditions/kind_table.h"
#include "draws/book_editor.h"
#include "draws/draw_book.h"
#include "draws/draw_import.h"
#include "editing/editor.h"
#include "editing/scheme_list.h"
#include "engine/generation.h"
#include "engine/number_list.h"
#include "engine/text_excerpt.h"
#include "merge/conversion_options.h"
#include "merge/counting_tool.h"
#include "merge/list_merging.h"
#include "merge/list_reading.h"
#include "merge/merge_result_state.h"
#include "merge/star_conversion.h"
#include "panel/panel_model.h"
#include "scheme/scheme_file.h"
#include "stats/draw_figures.h"
#include "stats/trend.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// Cells of a statistics table as the editor's row: {category: "和值" or null for 定位 digits,
// values: ["10", ...], digits: [{position: 1, digit: 3}, ...], retain, stars: counted at}.
std::optional<editing::Action> figureRowOf(const val& action, ActionFields& f,
                                           std::string& problem) {
    editing::AddFigureRow row;
    row.retain = f.flag("retain");
    const val category = action["category"];
    if (category.isString()) {
        const std::string name = category.as<std::string>();
        for (const stats::Category c : stats::kCategories) {
            if (stats::categoryName(c) == name) {
                row.category = c;
            }
        }
        if (!row.category) {
            problem = "没有这种统计：" + name;
            return std::nullopt;
        }
    }
    const val values = action["values"];
    const val digits = action["digits"];
    if ((!values.isUndefined() && !val::global("Array").call<bool>("isArray", values)) ||
        (!digits.isUndefined() && !val::global("Array").call<bool>("isArray", digits))) {
        problem = "所选的格子须是数组";
        return std::nullopt;
    }
    const int valueCount = values.isUndefined() ? 0 : values["length"].as<int>();
    for (int i = 0; i < valueCount; ++i) {
        if (!values[i].isString()) {
            problem = "所选的格子须是文字";
            return std::nullopt;
        }
        row.values.push_back(values[i].as<std::string>());
    }
    const int digitCount = digits.isUndefined() ? 0 : digits["length"].as<int>();
    for (int i = 0; i < digitCount; ++i) {
        const val d = digits[i];
        if (!d["position"].isNumber() || !d["digit"].isNumber()) {
            problem = "所选的定位格子须有位置和数字";
            return std::nullopt;
        }
        row.digits.push_back({d["position"].as<int>(), d["digit"].as<int>()});
    }
    if (action["stars"].isNumber()) {
        row.stars = action["stars"].as<int>(); // the editor refuses cells of other stars
    }
    return editing::Action{std::move(row)};
}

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
    } else if (type == "AddFigureRow") {
        a = figureRowOf(action, f, problem);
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
    } else if (type == "CancelRun") {
        a = CancelRun{};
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
        v.set("runningText", s.runningText);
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
        v.set("notice", s.notice);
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

    // 组号 in a worker of its own, which 取消 can end: the job the last StartRun made, as the text
    // of a scheme for runScheme() with its ticket; neither when there is nothing to run (no rows:
    // the editor has emptied the result) or the run was given up.
    val runJob() {
        val v = success();
        if (const std::optional<editing::RunJob> job = editor_.takeRunJob()) {
            Scheme s;
            s.options = job->options;
            s.rows = job->rows;
            v.set("ticket", static_cast<double>(job->ticket));
            v.set("scheme", writeScheme(s));
        }
        return withSnapshot(v);
    }

    // What runScheme() gave for the job with `ticket`, handed back to the editor; the answer is
    // generate()'s.
    val finishRun(double ticket, const val& outcome) {
        editing::FinishRun done{static_cast<std::uint64_t>(ticket), nullptr, {}};
        if (outcome["ok"].as<bool>()) {
            auto result = std::make_shared<GenerationResult>();
            if (const int stars = outcome["stars"].as<int>(); stars >= 2 && stars <= 5) {
                result->numbers = StarSet(stars);
            }
            const std::vector<std::uint8_t> bytes =
                emscripten::convertJSArrayToNumberVector<std::uint8_t>(outcome["words"]);
            const auto words = result->numbers.words();
            if (bytes.size() != words.size_bytes()) {
                return withSnapshot(failure("组号失败：结果不完整"));
            }
            std::memcpy(words.data(), bytes.data(), bytes.size());
            result->count = outcome["count"].as<int>();
            result->countCaption = outcome["countCaption"].as<std::string>();
            for (const double f :
                 emscripten::convertJSArrayToNumberVector<double>(outcome["failures"])) {
                result->rowFailures.push_back(static_cast<std::size_t>(f));
            }
            done.result = std::move(result);
        } else {
            done.failure = outcome["error"].as<std::string>();
        }
        if (const editing::Reply r = editor_.apply(done); !r.warning.empty()) {
            return withSnapshot(failure(r.warning));
        }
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
        if (reply.conditionsChanged) {
            v.set("schemeText", schemeText()); // for the autosave, with no second call
        }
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
        return shownResult(*result, unread({{&a, "A组"}, {&b, "B组"}}, "合并"));
    }

    // Converts list A with the boxes as they are.
    val convert(const std::string& listA) {
        state_.listTyped(merge::List::A, listA);
        merge::MergeResultState::Source source = state_.conversionSource();
        merge::TypedList a;
        a.read(listA);
        if (a.stars() != merge::conversionItem(options_.conversion()).sourceStars) {
            return failure(std::string(merge::kConversionMismatchMessage));
        }
        if (const std::string problem =
                merge::conversionChoiceProblem(options_.checkedGroups(), options_.checkedHits());
            !problem.empty()) {
            return failure(problem);
        }
        const auto result = merge::convertList(options_.conversion(), a.numbers(), a.stars(),
                                               options_.checkedGroups(), options_.checkedHits());
        if (!result) {
            return failure(std::string(merge::kConversionMismatchMessage));
        }
        state_.shown(std::move(source));
        return shownResult(*result, unread({{&a, "A组"}}, "转换"));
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
    // What the lists read left out, one line each, in the words the window and the command line
    // use.
    static std::string
    unread(std::initializer_list<std::pair<const merge::TypedList*, const char*>> lists,
           std::string_view action) {
        std::string lines;
        for (const auto& [list, where] : lists) {
            if (const std::string m = merge::unreadPiecesMessage(*list, where, action);
                !m.empty()) {
                lines += (lines.empty() ? "" : "\n") + m;
            }
        }
        return lines;
    }
    val shownResult(const std::string& text, const std::string& unreadText) const {
        val v = success();
        v.set("text", text);
        v.set("unread", unreadText);
        v.set("countCaption", countCaption(merge::readList(text).count));
        return v;
    }

    merge::ConversionOptions options_;
    merge::MergeResultState state_;
};

// The merge tool's 计数 (出现次数): the page tells every change of a box, MIN and MAX, and draws
// snapshot() after each answer.
class CountTool {
public:
    void addList() { tool_.addList(); }
    void removeList(int index) { tool_.removeList(index); }
    void setList(int index, const std::string& typed) { tool_.setList(index, typed); }
    void setFewest(int fewest) { tool_.setFewest(fewest); }
    void setMost(int most) { tool_.setMost(most); }
    void clearResult() {
        tool_.clearResult();
        ++resultId_;
    }

    // Counts the boxes as they stand; the refusal's message, or the result in snapshot().
    val count() {
        if (!tool_.count()) {
            return failure(tool_.problem());
        }
        ++resultId_;
        return success();
    }

    // The state; the result's texts only when the page's `knownResult` is not the one on show
    // (a long result is not sent again on every key typed in a box).
    val snapshot(int knownResult) const {
        val lists = val::array();
        for (int i = 0; i < tool_.lists(); ++i) {
            val box = val::object();
            box.set("name", merge::CountingTool::listName(i));
            box.set("countCaption", tool_.countCaption(i));
            lists.call<void>("push", box);
        }
        val v = val::object();
        v.set("lists", lists);
        v.set("canAdd", tool_.canAddList());
        v.set("canRemove", tool_.canRemoveList());
        v.set("fewest", tool_.fewestChosen());
        v.set("most", tool_.mostChosen());
        v.set("mostLists", merge::kMostCountedLists);
        v.set("problem", tool_.problem());
        v.set("hasResult", tool_.hasResult());
        v.set("stale", tool_.stale());
        v.set("note", std::string(tool_.staleNote()));
        v.set("resultId", resultId_);
        if (knownResult == resultId_) {
            return v;
        }
        v.set("text", tool_.resultText());
        v.set("countCaption", tool_.resultCaption());
        v.set("counts", tool_.countsView());
        v.set("unread", tool_.unreadNote());
        val bars = val::array();
        for (const merge::VoteBar& bar : tool_.histogram()) {
            val b = val::object();
            b.set("votes", bar.votes);
            b.set("numbers", bar.numbers);
            b.set("caption", bar.caption);
            bars.call<void>("push", b);
        }
        v.set("histogram", bars);
        return v;
    }

private:
    merge::CountingTool tool_;
    int resultId_ = 1; // changes with every result put on show or cleared
};

// 开奖核对 of a list (the 计数 result as shown): "命中", "未中" or why it cannot check.
val checkList(const std::string& list, const std::string& digits,
              const std::string& positionsWord) {
    const ListVerdict verdict = checkListDraw(
        ListBet(list), digits, positionsFromWord(positionsWord).value_or(DrawPositions::Back));
    val v = val::object();
    v.set("ok", verdict.ok);
    v.set("hit", verdict.hit);
    v.set("caption", verdict.caption);
    return v;
}

// 历史回测 of a list over a history's bytes, named `name` in a refusal: the summary, or why not.
val backtestListText(const std::string& list, const std::string& historyText,
                     const std::string& positionsWord, const std::string& name) {
    const ListBet bet(list);
    const DrawPositions positions = positionsFromWord(positionsWord).value_or(DrawPositions::Back);
    if (bet.empty()) {
        return failure(checkListDraw(bet, "", positions).caption);
    }
    if (historyText.size() > static_cast<std::size_t>(kMaxHistoryBytes)) {
        return failure(historyTooLarge(name));
    }
    const ListBacktest played = backtestList(bet, readHistory(historyText, bet.stars()), positions);
    if (!played.ok) {
        return failure(played.caption);
    }
    val v = success();
    v.set("summary", played.caption);
    return v;
}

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
    const files::Result<std::string> list = editing::schemeListOfText(text);
    if (!list.ok()) {
        return failure(list.reason());
    }
    val v = success();
    v.set("text", *list);
    v.set("countCaption",
          countCaption(static_cast<int>(std::count(list->begin(), list->end(), ' '))));
    return v;
}

// The run of a job runJob() handed out, made in a worker of its own: the numbers as the bytes of
// their set's words, the count and its caption, and each row's failures after a 容错 run; or why
// the run failed, as the editor says it.
val runScheme(const std::string& text) {
    SchemeReading reading = readScheme(text, conditionKinds());
    if (!reading.ok()) {
        return failure(reading.reason());
    }
    const editing::FinishRun done =
        editing::runJob(editing::RunJob{0, reading->rows, reading->options}, conditionKinds());
    if (!done.result) {
        return failure(done.failure);
    }
    const GenerationResult& r = *done.result;
    const auto words = r.numbers.words();
    val v = success();
    v.set("stars", r.numbers.stars());
    v.set("words",
          val::global("Uint8Array")
              .new_(emscripten::typed_memory_view(
                  words.size_bytes(), reinterpret_cast<const std::uint8_t*>(words.data()))));
    v.set("count", r.count);
    v.set("countCaption", r.countCaption);
    std::vector<double> failures(r.rowFailures.begin(), r.rowFailures.end());
    v.set("failures", val::global("Float64Array")
                          .new_(emscripten::typed_memory_view(failures.size(), failures.data())));
    return v;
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

// A typed array of JavaScript holding a copy of `items`: a million draws travel to the page as a
// few arrays, never as a million objects for its thread to take apart.
template <class T> val typedArray(const char* type, const std::vector<T>& items) {
    return val::global(type).new_(emscripten::typed_memory_view(items.size(), items.data()));
}

// 历史回测 of a scheme's text over a history's bytes, read with the desktop's reader and limits;
// `name` names the history in messages. `progress(bytesRead)` is called now and then while the
// history is read. Each draw's line, label and digits come back as arrays and one text.
val backtestScheme(const std::string& schemeText, const std::string& historyText,
                   const std::string& positionsWord, const std::string& name, val progress) {
    SchemeReading reading = readScheme(schemeText, conditionKinds());
    if (!reading.ok()) {
        return failure(reading.reason());
    }
    const Scheme& s = *reading;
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
        return failure(historyTooLarge(name));
    }
    const History history =
        readHistory(historyText, s.options.stars, [&progress](std::size_t done) {
            if (progress.typeOf().as<std::string>() == "function") {
                progress(static_cast<double>(done));
            }
        });
    if (!history.encodingProblem.empty()) {
        return failure(name + history.encodingProblem);
    }
    std::string read = "读入 " + std::to_string(history.draws.size()) + " 期，跳过 " +
                       std::to_string(history.skippedLines) + " 行";
    if (!history.bad.empty()) {
        val v = failure("开奖历史有 " + std::to_string(history.bad.size()) + " 行无法读入：\n" +
                        describeBadLines(history));
        v.set("readCaption",
              read + "，" + std::to_string(history.bad.size()) + " 行无法读入（须改正后才能回测）");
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
        v.set("bets", static_cast<double>(r.bets));
        v.set("group", s.options.groupSelection);
        const std::size_t n = r.draws.size();
        std::vector<std::uint8_t> hit(n);
        std::vector<std::uint32_t> line(n);
        std::vector<std::int32_t> number(n);
        std::vector<std::uint32_t> offsets(n + 1);
        std::string text; // per draw: label, tab, digits, tab, the number it stands for
        for (std::size_t d = 0; d < n; ++d) {
            hit[d] = r.draws[d].hit ? 1 : 0;
            line[d] = static_cast<std::uint32_t>(history.draws[d].line);
            number[d] = r.draws[d].number;
            offsets[d] = static_cast<std::uint32_t>(text.size());
            text += history.draws[d].label;
            text += '\t';
            text += history.draws[d].digits;
            text += '\t';
            appendNumber(text, r.draws[d].number, s.options.stars);
            text.pop_back(); // the number's trailing space
        }
        offsets[n] = static_cast<std::uint32_t>(text.size());
        val draws = val::object();
        draws.set("count", static_cast<double>(n));
        draws.set("hit", typedArray("Uint8Array", hit));
        draws.set("line", typedArray("Uint32Array", line));
        draws.set("offsets", typedArray("Uint32Array", offsets));
        draws.set("text",
                  val::global("Uint8Array")
                      .new_(emscripten::typed_memory_view(
                          text.size(), reinterpret_cast<const std::uint8_t*>(text.data()))));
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
                 statisticDistribution(statistic, s.options.stars, number)) {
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

// The price and prize as typed, read as the window reads them: the settings, or the refusal of
// the first that does not read (an empty prize is the star count's).
std::optional<MoneySettings> typedMoney(const std::string& price, const std::string& prize,
                                        std::string& problem) {
    const std::optional<Cents> p = readAmount(price, "每注价格", kMaxPrice, problem);
    if (!p) {
        return std::nullopt;
    }
    MoneySettings money{*p, std::nullopt};
    if (prize.find_first_not_of(" \t") != std::string::npos) {
        money.prize = readAmount(prize, "每注奖金", kMaxPrize, problem);
        if (!money.prize) {
            return std::nullopt;
        }
    }
    return money;
}

val lineArray(const std::vector<std::string>& lines) {
    val a = val::array();
    for (const std::string& line : lines) {
        a.call<void>("push", line);
    }
    return a;
}

// The kept money settings (the text keptMoney gave) as the page's two boxes show them.
val moneySettings(const std::string& kept) {
    const MoneySettings money = readMoneySettings(kept);
    val v = val::object();
    v.set("price", yuanText(money.price));
    v.set("prize", money.prize ? yuanText(*money.prize) : std::string());
    return v;
}

// The typed price and prize as the text to keep, or why they cannot be kept.
val keptMoney(const std::string& price, const std::string& prize) {
    std::string problem;
    const std::optional<MoneySettings> money = typedMoney(price, prize, problem);
    if (!money) {
        return failure(problem);
    }
    val v = success();
    v.set("text", moneySettingsText(*money));
    return v;
}

// 检验与成本 of a backtest the page holds (each draw's hit, oldest first, and the figures
// backtestScheme gave) at the typed price and prize: the texts the 检验 panel shows, the figures
// of zorvane-cli backtest --json, and the rolling hit rate against the chance line. A price or
// prize that does not read is said in place of the money, which stays at the `kept` settings.
val backtestReport(const val& hitArray, double coverage, double universe, double bets, int stars,
                   bool group, const std::string& price, const std::string& prize,
                   const std::string& kept) {
    const std::vector<std::uint8_t> bytes =
        emscripten::convertJSArrayToNumberVector<std::uint8_t>(hitArray);
    const std::vector<bool> hits(bytes.begin(), bytes.end());
    std::string problem;
    const std::optional<MoneySettings> typed = typedMoney(price, prize, problem);
    const BacktestReport report = reportBacktest(
        hits, static_cast<std::size_t>(coverage), static_cast<std::size_t>(universe),
        static_cast<std::size_t>(bets), stars, group, typed.value_or(readMoneySettings(kept)));
    val v = success();
    v.set("summary", report.verdict.all.summary());
    v.set("verdict", verdictWord(report.verdict.all.verdict));
    v.set("figureLines", lineArray(report.figureLines()));
    v.set("moneyLines", typed ? lineArray(report.moneyLines()) : lineArray({problem}));
    v.set("moneyRefused", !typed.has_value());
    v.set("honestyLines", lineArray(honestyLines()));
    v.set("json", report.json());
    const Cents shownPrice = typed ? typed->price : readMoneySettings(kept).price;
    v.set("costOfDraw", std::to_string(static_cast<std::size_t>(bets)) + "注 " +
                            drawCostText(static_cast<std::size_t>(bets), shownPrice));
    v.set("defaultPrize", group ? std::string("组选须填写")
                                : "按星数：" + yuanText(defaultPrize(stars, false).value_or(0)));
    const std::vector<RollingPoint> points = rollingHitRate(hits, kRollingWindow, 500);
    std::vector<double> at;
    std::vector<double> rate;
    for (const RollingPoint& p : points) {
        at.push_back(static_cast<double>(p.draw));
        rate.push_back(100 * p.rate);
    }
    v.set("rollingTitle", rollingChartTitle(kRollingWindow));
    v.set("rollingName", rollingRateName(kRollingWindow));
    v.set("chanceName", std::string(kChanceRateName));
    v.set("rollingAt", typedArray("Float64Array", at));
    v.set("rollingRate", typedArray("Float64Array", rate));
    v.set("chancePercent", 100 * report.verdict.chance);
    return v;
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
        .function("runJob", &Session::runJob)
        .function("finishRun", &Session::finishRun)
        .function("check", &Session::check);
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
    class_<CountTool>("CountTool")
        .constructor<>()
        .function("addList", &CountTool::addList)
        .function("removeList", &CountTool::removeList)
        .function("setList", &CountTool::setList)
        .function("setFewest", &CountTool::setFewest)
        .function("setMost", &CountTool::setMost)
        .function("clearResult", &CountTool::clearResult)
        .function("count", &CountTool::count)
        .function("snapshot", &CountTool::snapshot);
    function("mergeResultActionsAllowed", &mergeResultActionsAllowed);
    function("checkList", &checkList);
    function("backtestList", &backtestListText);
    function("generateScheme", &generateScheme);
    function("runScheme", &runScheme);
    function("limits", &limits);
    function("warmUp", &warmUp);
    function("historyFileTooLarge", &historyFileTooLarge);
    function("backtestScheme", &backtestScheme);
    function("backtestReport", &backtestReport);
    function("moneySettings", &moneySettings);
    function("keptMoney", &keptMoney);
}

} // namespace zorvane::web

// --- 开奖数据 and 走势 ---

namespace zorvane::web {

namespace {

bool isArray(const val& v) {
    return val::global("Array").call<bool>("isArray", v);
}

// A whole number of a plain array the page sent; -1 for anything else.
int wholeAt(const val& a, int i) {
    const val x = a[i];
    const double d = x.isNumber() ? x.as<double>() : -1;
    return d >= 0 && d < 1e9 && d == std::trunc(d) ? static_cast<int>(d) : -1;
}

val textArray(const std::vector<std::string>& items) {
    val a = val::array();
    for (const std::string& item : items) {
        a.call<void>("push", item);
    }
    return a;
}

template <class Number> val numberArray(const std::vector<Number>& items) {
    val a = val::array();
    for (const Number item : items) {
        a.call<void>("push", static_cast<double>(item));
    }
    return a;
}

// The columns the pickers name, one role word a column; `problem` says why they cannot be read.
std::optional<draws::Columns> pickedColumns(const val& roles, std::string& problem) {
    std::vector<draws::ColumnRole> picked;
    const int count = roles["length"].as<int>();
    for (int column = 0; column < count; ++column) {
        const std::string word = roles[column].isString() ? roles[column].as<std::string>() : "";
        draws::ColumnRole role = draws::ColumnRole::Ignore;
        for (const draws::ColumnRole each : draws::kPickerRoles) {
            if (word == draws::columnRoleName(each)) {
                role = each;
            }
        }
        picked.push_back(role);
    }
    files::Result<draws::Columns> columns = draws::columnsOfRoles(picked);
    if (!columns) {
        problem = columns.reason();
        return std::nullopt;
    }
    return *columns;
}

// The import's choices as the page sends them: {encoding: "auto" | "utf-8" | "gb18030",
// padZeros, columns: a role word per column or null for the guess, takeFile, replaceTyped}.
struct ImportChoice {
    draws::ImportOptions options;
    draws::MergeRules rules;
    std::string problem; // the columns chosen cannot be read
};

ImportChoice importChoiceOf(const val& choice) {
    ImportChoice c;
    if (choice.isUndefined() || choice.isNull()) {
        return c;
    }
    if (choice["encoding"].isString()) {
        c.options.encoding = draws::encodingNamed(choice["encoding"].as<std::string>())
                                 .value_or(draws::Encoding::Guess);
    }
    c.options.padZeros = choice["padZeros"].isTrue();
    if (isArray(choice["columns"])) {
        c.options.columns = pickedColumns(choice["columns"], c.problem);
    }
    c.rules.replaceImported = choice["takeFile"].isTrue();
    c.rules.replaceTyped = c.rules.replaceImported && choice["replaceTyped"].isTrue();
    return c;
}

std::string refusedText(const std::vector<draws::RefusedLine>& refused) {
    std::string all;
    for (const draws::RefusedLine& line : refused) {
        all += "第" + std::to_string(line.line) + "行：" + line.reason + "\n";
    }
    return all;
}

std::string csvField(const std::string& field) {
    if (field.find_first_of(",\"\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

} // namespace

// The page's draw book: the book's editor (draws/book_editor.h) over the book the page keeps in
// browser storage as the book file's text, the import's preview and reading, and the 走势
// view's figures and grid over it. Every answer is a plain object the page draws.
class DrawBook {
public:
    // The stored text at start; empty for none. A text that is no book leaves the book empty and
    // says so, naming `asideKey`, under which the page keeps the text it could not read.
    val load(const std::string& text, const std::string& asideKey) {
        editor_.forgetSteps();
        editor_.clearNote();
        store_.replace({});
        if (!text.empty()) {
            files::Result<draws::Book> parsed = draws::parseBook(text);
            if (!parsed.ok()) {
                editor_.reload();
                return failure("浏览器中保存的开奖数据无法读取（" + parsed.reason() +
                               "），已原样另存为 " + asideKey + "，开奖数据从空开始");
            }
            store_.replace(std::move(parsed).value());
        }
        editor_.reload();
        return success();
    }

    // The book as its file holds it, for storage.
    std::string text() const { return draws::formatBook(book()); }

    // The status line, the note of the last action or undo, and whether 撤销 can be offered and
    // what it undoes.
    val status() const {
        val v = val::object();
        const auto& entries = book().entries;
        v.set("count", static_cast<double>(entries.size()));
        v.set("text", editor_.statusText());
        v.set("latest", entries.empty() ? std::string() : entries.back().number);
        v.set("note", editor_.note());
        v.set("undoText", editor_.undoCaption());
        v.set("canUndo", editor_.canUndo());
        return v;
    }

    // Rows first ... first + count - 1 of the table, newest first.
    val rows(int first, int count) const {
        val a = val::array();
        for (int row = std::max(0, first); row < first + count; ++row) {
            const draws::DrawEntry* e = editor_.row(static_cast<std::size_t>(row));
            if (e == nullptr) {
                break;
            }
            val r = val::object();
            r.set("issue", e->issue);
            r.set("number", e->number);
            r.set("date", e->date);
            r.set("source", std::string(draws::sourceName(e->source)));
            a.call<void>("push", r);
        }
        return a;
    }

    // A typed draw, added or replacing the one of its issue. Replacing another draw asks first:
    // the answer then holds `ask`, and the page calls again with `replace` set.
    val put(const std::string& issue, const std::string& number, const std::string& date,
            bool replace) {
        const draws::BookAnswer answer =
            editor_.put({issue, number, date, draws::Source::Typed}, replace);
        if (answer.kind == draws::BookAnswer::Kind::Ask) {
            val v = failure("");
            v.set("ask", answer.text);
            return v;
        }
        return answered(answer);
    }

    val remove(const val& issues) {
        std::vector<std::string> gone;
        for (int i = 0; isArray(issues) && i < issues["length"].as<int>(); ++i) {
            if (issues[i].isString()) {
                gone.push_back(issues[i].as<std::string>());
            }
        }
        return answered(editor_.remove(gone));
    }

    val undo() { return answered(editor_.undo()); }

    // The first records of a file, with the role each column is read as.
    val preview(const std::string& bytes, const val& choice) const {
        if (bytes.size() > files::kHistoryLimit) {
            return failure(historyTooLarge("文件", static_cast<std::int64_t>(bytes.size())));
        }
        ImportChoice c = importChoiceOf(choice);
        const std::optional<draws::Columns> chosen = c.options.columns;
        // What the pickers say stays on show, even while it cannot be read.
        const val picked = !choice.isUndefined() && !choice.isNull() && isArray(choice["columns"])
                               ? choice["columns"]
                               : val::undefined();
        c.options.columns.reset();
        const files::Result<draws::Preview> p = draws::previewImport(bytes, c.options);
        if (!p.ok()) {
            return failure(p.reason());
        }
        std::size_t width = p->header.size();
        for (const auto& row : p->rows) {
            width = std::max(width, row.size());
        }
        const draws::Columns shown = chosen.value_or(p->guess);
        val v = success();
        v.set("encoding", p->encoding);
        v.set("json", p->json);
        val header = val::array();
        val roles = val::array();
        for (std::size_t column = 0; column < width; ++column) {
            const std::string name = column < p->header.size() ? p->header[column] : "";
            header.call<void>("push",
                              name.empty() ? "第" + std::to_string(column + 1) + "列" : name);
            const auto index = static_cast<int>(column);
            roles.call<void>("push",
                             !picked.isUndefined() && picked[index].isString()
                                 ? picked[index].as<std::string>()
                                 : std::string(draws::columnRoleName(draws::roleOf(shown, index))));
        }
        v.set("header", header);
        v.set("roles", roles);
        val words = val::array();
        for (const draws::ColumnRole role : draws::kPickerRoles) {
            words.call<void>("push", std::string(draws::columnRoleName(role)));
        }
        v.set("roleWords", words);
        val rows = val::array();
        for (const auto& row : p->rows) {
            rows.call<void>("push", textArray(row));
        }
        v.set("rows", rows);
        v.set("rowLines", numberArray(p->rowLines));
        v.set("problem", c.problem);
        v.set("uncertainty", picked.isUndefined() ? p->uncertainty : std::string());
        v.set("pickDraw", std::string(draws::kPickDrawColumns));
        return v;
    }

    // Reads every record as the choice says and tells what importing it would do; the reading is
    // kept for merge().
    val read(const std::string& bytes, const val& choice) {
        pending_.reset();
        if (bytes.size() > files::kHistoryLimit) {
            return failure(historyTooLarge("文件", static_cast<std::int64_t>(bytes.size())));
        }
        ImportChoice c = importChoiceOf(choice);
        if (!c.problem.empty()) {
            return failure(c.problem);
        }
        const bool chosen = c.options.columns.has_value();
        files::Result<draws::ImportReading> reading = draws::readImport(bytes, c.options);
        if (!reading.ok()) {
            return failure(reading.reason());
        }
        draws::Book trial = book();
        const draws::MergeSummary outcome = draws::mergeReading(trial, *reading, c.rules);
        std::vector<draws::RefusedLine> refused = reading->refused;
        for (const draws::ReadLine& line : reading->draws) {
            if (line.entry.issue.empty()) {
                refused.push_back({line.line, "没有期号"});
            }
        }
        std::stable_sort(refused.begin(), refused.end(),
                         [](const auto& a, const auto& b) { return a.line < b.line; });
        std::size_t typed = 0;
        for (const draws::Conflict& conflict : outcome.conflicts) {
            const draws::DrawEntry* mine = book().find(conflict.kept.issue);
            typed += mine != nullptr && mine->source == draws::Source::Typed ? 1 : 0;
        }
        val v = success();
        v.set("note",
              "编码：" + reading->encoding + (chosen ? "，按所选的列读入" : "，按猜测的列读入"));
        // The conflicts are listed after the refused lines: the first 100 on screen, all in the
        // saved list.
        std::string conflictsShown, conflictsAll;
        for (std::size_t i = 0; i < outcome.conflicts.size(); ++i) {
            const std::string line = "冲突 " + draws::describeConflict(outcome.conflicts[i]) + "\n";
            conflictsAll += line;
            if (i < draws::kConflictsShown) {
                conflictsShown += line;
            }
        }
        if (outcome.conflicts.size() > draws::kConflictsShown) {
            conflictsShown += "……另有" +
                              std::to_string(outcome.conflicts.size() - draws::kConflictsShown) +
                              "个冲突\n";
        }
        const bool changes = trial.entries != book().entries;
        v.set("changes", changes);
        v.set("summary",
              outcome.text() + (changes ? "" : "；" + std::string(draws::kImportChangesNothing)));
        v.set("refusedCount", static_cast<double>(refused.size() + outcome.conflicts.size()));
        v.set("refusedShown", draws::describeRefused(refused, 20) + conflictsShown);
        v.set("refusedAll", refusedText(refused) + conflictsAll);
        v.set("typedConflicts", static_cast<double>(typed));
        pending_ = std::move(reading).value();
        return v;
    }

    // Merges the reading read() kept into the book.
    val merge(const val& choice) {
        if (!pending_) {
            return failure("没有读好的文件可导入");
        }
        const ImportChoice c = importChoiceOf(choice);
        const draws::BookAnswer answer = editor_.import(*pending_, c.rules);
        pending_.reset();
        val v = answered(answer);
        if (answer.kind != draws::BookAnswer::Kind::Refused) {
            v.set("summary", answer.text);
        }
        return v;
    }

    void dropReading() { pending_.reset(); }

    std::string exportCsv() const { return draws::exportCsv(book()); }

    // The book's draws as a history for a backtest: "期号 号码" a line, oldest first.
    std::string history() const {
        std::string text;
        text.reserve(book().entries.size() * 14);
        for (const draws::DrawEntry& e : book().entries) {
            text += e.issue + ' ' + e.number + '\n';
        }
        return text;
    }

    // --- 走势 ---

    // The positions 走势 offers at a star count: 全 at five stars, else those 开奖核对 allows.
    val positionWords(int stars) const {
        val a = val::array();
        if (stars == 5) {
            a.call<void>("push", std::string("全"));
            return a;
        }
        for (const char* word : {"前", "中", "后"}) {
            const auto positions = positionsFromWord(word);
            if (positions && !positionsProblem(stars, *positions)) {
                a.call<void>("push", std::string(word));
            }
        }
        return a;
    }

    // Every table over a window of the book ({last: N} or {from, to}; neither: all), and the
    // grid's columns; the grid's rows are then asked for by trendRows().
    val stats(const val& choice, int stars, const std::string& positionsWord) {
        trend_.reset();
        issues_.clear();
        draws_.clear();
        if (stars < 2 || stars > 5) {
            return failure("星数只能是 2 至 5");
        }
        int firstDigit = 0;
        if (stars != 5) {
            const auto positions = positionsFromWord(positionsWord);
            if (!positions) {
                return failure("位置只能是 前、中 或 后");
            }
            if (const auto problem = positionsProblem(stars, *positions)) {
                return failure(*problem);
            }
            firstDigit = firstDrawDigit(stars, *positions);
        }
        if (book().entries.empty()) {
            return failure("开奖数据为空：请先在 开奖数据 → 导入… 读入历史文件");
        }
        stats::WindowChoice window;
        if (choice["last"].isNumber()) {
            window.last = static_cast<std::size_t>(std::max(0.0, choice["last"].as<double>()));
        }
        if (choice["from"].isString() || choice["to"].isString()) {
            window.from = choice["from"].isString() ? choice["from"].as<std::string>() : "";
            window.to = choice["to"].isString() ? choice["to"].as<std::string>() : "";
        }
        const auto chosen = stats::chooseWindow(book().entries, window);
        if (!chosen.ok()) {
            return failure(chosen.reason());
        }
        const auto numbers = stats::windowNumbers(*chosen, stars, firstDigit);
        if (!numbers.ok()) {
            return failure(numbers.reason());
        }
        stats::Figures f = stats::computeFigures(*numbers, stars);
        f.first = chosen->front().issue;
        f.last = chosen->back().issue;
        trend_ = std::make_unique<stats::Trend>(*numbers, stars);
        for (const draws::DrawEntry& e : *chosen) {
            issues_.push_back(e.issue);
            draws_.push_back(e.number);
        }

        val v = success();
        v.set("draws", static_cast<double>(f.draws));
        v.set("first", f.first);
        v.set("last", f.last);
        v.set("stars", f.stars);
        val positions = val::array();
        for (std::size_t p = 0; p < f.positions.size(); ++p) {
            val digits = val::array();
            for (const stats::DigitFigure& d : f.positions[p].digits) {
                val o = val::object();
                o.set("digit", d.digit);
                o.set("hits", static_cast<double>(d.omissions.hits));
                o.set("current", static_cast<double>(d.omissions.current));
                o.set("max", static_cast<double>(d.omissions.longest));
                o.set("currentText",
                      stats::omissionText(d.omissions.current, d.omissions.currentOpen));
                o.set("maxText", stats::omissionText(d.omissions.longest, d.omissions.longestOpen));
                o.set("mean", d.mean);
                o.set("expected", d.expected);
                o.set("deviation", d.deviation);
                o.set("chance", d.chanceOfCurrent);
                digits.call<void>("push", o);
            }
            val position = val::object();
            position.set("name", std::string(stats::positionName(p)));
            position.set("digits", digits);
            position.set("chi2", f.positions[p].chiSquare);
            position.set("p", f.positions[p].p);
            positions.call<void>("push", position);
        }
        v.set("positions", positions);
        val categories = val::array();
        for (const stats::CategoryFigures& c : f.categories) {
            val values = val::array();
            for (const stats::ValueFigure& x : c.values) {
                val o = val::object();
                o.set("value", x.value);
                o.set("hits", static_cast<double>(x.omissions.hits));
                o.set("current", static_cast<double>(x.omissions.current));
                o.set("max", static_cast<double>(x.omissions.longest));
                o.set("currentText",
                      stats::omissionText(x.omissions.current, x.omissions.currentOpen));
                o.set("maxText", stats::omissionText(x.omissions.longest, x.omissions.longestOpen));
                o.set("share", x.share);
                o.set("expected", x.expected);
                values.call<void>("push", o);
            }
            val category = val::object();
            category.set("name", std::string(stats::categoryName(c.category)));
            category.set("values", values);
            categories.call<void>("push", category);
        }
        v.set("categories", categories);
        v.set("notes", stats::figuresNotes(f));
        v.set("honesty", std::string(stats::kHonestyLine));

        val groups = val::array();
        for (const stats::TrendGroup& g : trend_->groups()) {
            val o = val::object();
            o.set("name", g.name);
            o.set("values", textArray(g.values));
            o.set("firstColumn", static_cast<double>(g.firstColumn));
            groups.call<void>("push", o);
        }
        v.set("groups", groups);
        v.set("rows", static_cast<double>(trend_->rows()));
        v.set("columns", static_cast<double>(trend_->columns()));
        const stats::TrendFooter& footer = trend_->footer();
        val foot = val::array();
        const std::pair<const char*, val> footers[] = {
            {"出现次数", numberArray(footer.hits)},
            {"平均遗漏", val::undefined()},
            {"最大遗漏", numberArray(footer.longest)},
            {"最大连出", numberArray(footer.longestStreak)}};
        for (const auto& [name, cells] : footers) {
            val o = val::object();
            o.set("name", std::string(name));
            if (cells.isUndefined()) {
                val texts = val::array();
                for (const double m : footer.mean) {
                    // One decimal while it fits the narrow column, as the window shows it.
                    texts.call<void>("push", stats::fixedText(m, m < 9.95 ? 1 : 0));
                }
                o.set("cells", texts);
            } else {
                o.set("cells", cells);
            }
            foot.call<void>("push", o);
        }
        v.set("footer", foot);
        return v;
    }

    // Grid rows first ... first + count - 1 (oldest first): issues, draws and the cells, columns
    // a row, 0 where the draw hits the column and its omission elsewhere.
    val trendRows(int first, int count) const {
        val v = val::object();
        if (!trend_ || first < 0 || count <= 0) {
            v.set("issues", val::array());
            v.set("draws", val::array());
            v.set("cells", val::global("Uint32Array").new_(0));
            return v;
        }
        const std::vector<std::uint32_t> cells =
            trend_->cells(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
        const std::size_t end = std::min(issues_.size(), static_cast<std::size_t>(first + count));
        val issues = val::array();
        val drawn = val::array();
        for (std::size_t row = static_cast<std::size_t>(first); row < end; ++row) {
            issues.call<void>("push", issues_[row]);
            drawn.call<void>("push", draws_[row]);
        }
        v.set("issues", issues);
        v.set("draws", drawn);
        v.set("cells", typedArray("Uint32Array", cells));
        return v;
    }

    // The grid as CSV: a row per draw, then the footer rows.
    std::string trendCsv() const {
        if (!trend_) {
            return {};
        }
        std::string csv = "期号,号码";
        for (const stats::TrendGroup& g : trend_->groups()) {
            for (const std::string& value : g.values) {
                csv += "," + csvField(g.name + " " + value);
            }
        }
        csv += "\n";
        const std::size_t columns = trend_->columns();
        const std::size_t chunk = 4096;
        for (std::size_t first = 0; first < trend_->rows(); first += chunk) {
            const std::vector<std::uint32_t> cells = trend_->cells(first, chunk);
            for (std::size_t row = 0; row * columns < cells.size(); ++row) {
                csv += issues_[first + row] + "," + draws_[first + row];
                for (std::size_t c = 0; c < columns; ++c) {
                    csv += "," + std::to_string(cells[row * columns + c]);
                }
                csv += "\n";
            }
        }
        const stats::TrendFooter& footer = trend_->footer();
        const auto footerRow = [&](const char* name, auto cell) {
            csv += std::string(name) + ",";
            for (std::size_t c = 0; c < columns; ++c) {
                csv += "," + cell(c);
            }
            csv += "\n";
        };
        footerRow("出现次数", [&](std::size_t c) { return std::to_string(footer.hits[c]); });
        footerRow("平均遗漏", [&](std::size_t c) { return stats::fixedText(footer.mean[c], 2); });
        footerRow("最大遗漏", [&](std::size_t c) { return std::to_string(footer.longest[c]); });
        footerRow("最大连出",
                  [&](std::size_t c) { return std::to_string(footer.longestStreak[c]); });
        return csv;
    }

    // Selected cells as the fields of an AddFigureRow action: {grid: [[group, value], ...]} of
    // the 走势图, {digits: [[position, digit], ...]} of the 定位 table, or {category, values} of a
    // category table. Cells of the grid must lie in one group of columns.
    val figureRow(const val& picked) const {
        if (!trend_) {
            return failure("没有可用的开奖数据");
        }
        val v = success();
        std::vector<std::pair<int, int>> digits;
        std::vector<std::string> values;
        std::string category;
        const std::size_t stars = static_cast<std::size_t>(trend_->stars());
        if (isArray(picked["grid"])) {
            std::optional<std::size_t> group;
            const val grid = picked["grid"];
            for (int i = 0; i < grid["length"].as<int>(); ++i) {
                if (!isArray(grid[i]) || wholeAt(grid[i], 0) < 0 || wholeAt(grid[i], 1) < 0) {
                    continue;
                }
                const auto g = static_cast<std::size_t>(wholeAt(grid[i], 0));
                const auto value = static_cast<std::size_t>(wholeAt(grid[i], 1));
                if (g >= trend_->groups().size() || value >= trend_->groups()[g].values.size()) {
                    continue;
                }
                if (group && *group != g) {
                    return failure("请只在一组列里选格子（某一位、和值、跨度或形态）");
                }
                group = g;
                if (g < stars) {
                    digits.emplace_back(static_cast<int>(g) + 1, static_cast<int>(value));
                } else {
                    static constexpr stats::Category kGroupsAfterDigits[] = {
                        stats::Category::Sum, stats::Category::Span, stats::Category::Pattern};
                    category = stats::categoryName(
                        kGroupsAfterDigits[std::min<std::size_t>(g - stars, 2)]);
                    values.push_back(trend_->groups()[g].values[value]);
                }
            }
        } else if (isArray(picked["digits"])) {
            const val picks = picked["digits"];
            for (int i = 0; i < picks["length"].as<int>(); ++i) {
                if (isArray(picks[i]) && wholeAt(picks[i], 0) >= 1 && wholeAt(picks[i], 1) >= 0) {
                    digits.emplace_back(wholeAt(picks[i], 0), wholeAt(picks[i], 1));
                }
            }
        } else if (picked["category"].isString() && isArray(picked["values"])) {
            category = picked["category"].as<std::string>();
            const val picks = picked["values"];
            for (int i = 0; i < picks["length"].as<int>(); ++i) {
                if (picks[i].isString()) {
                    values.push_back(picks[i].as<std::string>());
                }
            }
        }
        if (digits.empty() && values.empty()) {
            return failure("请先选中要加入条件的格子");
        }
        std::sort(digits.begin(), digits.end());
        digits.erase(std::unique(digits.begin(), digits.end()), digits.end());
        std::vector<std::string> distinct;
        for (std::string& value : values) {
            if (std::find(distinct.begin(), distinct.end(), value) == distinct.end()) {
                distinct.push_back(std::move(value));
            }
        }
        values = std::move(distinct);
        val fields = val::object();
        fields.set("category", category.empty() ? val::null() : val(category));
        fields.set("stars", trend_->stars());
        fields.set("values", textArray(values));
        val ds = val::array();
        for (const auto& [position, digit] : digits) {
            val d = val::object();
            d.set("position", position);
            d.set("digit", digit);
            ds.call<void>("push", d);
        }
        fields.set("digits", ds);
        v.set("fields", fields);
        return v;
    }

private:
    const draws::Book& book() const { return editor_.book(); }

    // success() or failure(), with the note of what the action did.
    static val answered(const draws::BookAnswer& answer) {
        val v = answer.kind == draws::BookAnswer::Kind::Refused ? failure(answer.text) : success();
        v.set("note", answer.text);
        return v;
    }

    draws::BookInMemory store_;
    draws::BookEditor editor_{store_};
    std::optional<draws::ImportReading> pending_;
    std::unique_ptr<stats::Trend> trend_;
    std::vector<std::string> issues_;
    std::vector<std::string> draws_;
};

EMSCRIPTEN_BINDINGS(zorvane_draws) {
    emscripten::class_<DrawBook>("DrawBook")
        .constructor<>()
        .function("load", &DrawBook::load)
        .function("text", &DrawBook::text)
        .function("status", &DrawBook::status)
        .function("rows", &DrawBook::rows)
        .function("put", &DrawBook::put)
        .function("remove", &DrawBook::remove)
        .function("undo", &DrawBook::undo)
        .function("preview", &DrawBook::preview)
        .function("read", &DrawBook::read)
        .function("merge", &DrawBook::merge)
        .function("dropReading", &DrawBook::dropReading)
        .function("exportCsv", &DrawBook::exportCsv)
        .function("history", &DrawBook::history)
        .function("positionWords", &DrawBook::positionWords)
        .function("stats", &DrawBook::stats)
        .function("trendRows", &DrawBook::trendRows)
        .function("trendCsv", &DrawBook::trendCsv)
        .function("figureRow", &DrawBook::figureRow);
}

} // namespace zorvane::web

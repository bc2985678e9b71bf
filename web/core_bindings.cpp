// The web edition's window onto the core: one editing session (the panel model, the condition
// list with its settings and its undo history) and the runs, merges and conversions, all taking
// and giving texts and plain values. The page draws what this returns and decides nothing itself.

#include "backtest/backtest.h"
#include "backtest/draw_statistics.h"
#include "conditions/condition_kinds.h"
#include "conditions/kind_table.h"
#include "engine/generation.h"
#include "engine/number_list.h"
#include "engine/text_excerpt.h"
#include "merge/conversion_options.h"
#include "merge/list_merging.h"
#include "merge/list_reading.h"
#include "merge/star_conversion.h"
#include "panel/condition_list.h"
#include "panel/panel_model.h"
#include "scheme/scheme_file.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zorvane::web {

using emscripten::val;

namespace {

// Undo keeps this many list changes, as the window does.
constexpr std::size_t kUndoSteps = 100;

val labelValue(const SelectorLabel& label) {
    val v = val::object();
    v.set("caption", label.caption);
    v.set("shown", label.shown);
    v.set("selected", label.selected);
    v.set("enabled", label.enabled);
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

// The message a run that could not give its result shows: an unreadable row by its number and
// text, as the command line says it.
std::string runFailureMessage(const std::vector<ConditionRecord>& rows, const std::exception& e) {
    if (const auto* unreadable = dynamic_cast<const UnreadableCondition*>(&e)) {
        const std::size_t row = unreadable->row();
        const std::string given = row < rows.size() ? rowForm(rows[row]) : std::string();
        return "第" + std::to_string(row + 1) + "行 " + textExcerpt(given) + "：" +
               unreadable->reason();
    }
    return e.what();
}

std::optional<DrawPositions> positionsOf(const std::string& word) {
    return positionsFromWord(word.empty() ? std::string("后") : word);
}

std::string schemeTooLargeMessage() {
    return "文件超过 1 MB，不是方案";
}

} // namespace

// The main window's state without widgets.
class Session {
public:
    Session() : panel_(kindPanels()) {}

    // --- the selector panel ---
    val panel() const {
        val v = val::object();
        v.set("stars", panel_.stars);
        v.set("chosenKind", panel_.chosenKind);
        v.set("kindLabels", labelArray(panel_.kindLabels));
        v.set("rowLabels", labelArray(panel_.rowLabels));
        val buttons = val::array();
        for (const RowButtons& b : panel_.rowButtons) {
            buttons.call<void>("push", b.shown);
        }
        v.set("rowButtons", buttons);
        v.set("valueLabels", labelArray(panel_.valueLabels));
        v.set("hitCountLabels", labelArray(panel_.hitCountLabels));
        v.set("optionLabels", labelArray(panel_.optionLabels));
        v.set("positionLabels", labelArray(panel_.positionLabels));
        v.set("weightBoxShown", panel_.weightBoxShown);
        v.set("weightChecked", panel_.weightChecked);
        v.set("hitFrameShown", panel_.hitFrame.shown && panel_.hitFrame.width > 0);
        v.set("optionCaptionShown", panel_.optionCaptionShown);
        v.set("positionRowShown", panel_.layout.positionHeight > 1);
        v.set("valueAreaShown", panel_.valueAreaShown && panel_.layout.valueHeight > 1);
        v.set("optionAreaShown", panel_.optionAreaShown && panel_.layout.optionHeight > 1);
        return v;
    }
    void clickKind(int index) { panel_.clickKind(index); }
    void clickValue(int index) { panel_.clickValue(index); }
    void clickOption(int index) { panel_.clickOption(index); }
    void clickPosition(int index) { panel_.clickPosition(index); }
    void clickHitCount(int index) { panel_.clickHitCount(index); }
    void clearRow(int row) { panel_.clearRow(row); }
    void invertRow(int row) { panel_.invertRow(row); }
    void setWeight(bool checked) { panel_.weightChecked = checked; }

    // A new star count rebuilds the panel and clears the list (an undoable change).
    bool setStars(int stars) {
        if (stars == panel_.stars || !panel_.setStars(stars)) {
            return false;
        }
        const Scheme before = current();
        list_.clear();
        record(before, current());
        return true;
    }

    // --- the condition list ---
    val add(bool retain) {
        const Scheme before = current();
        const BuildResult built = list_.add(retain, panel_);
        val v = val::object();
        v.set("added", built.added());
        v.set("warning", built.warning);
        if (built.added()) {
            record(before, current());
        }
        return v;
    }
    void remove(int row) {
        const Scheme before = current();
        list_.remove(row);
        record(before, current());
    }
    // Moves row `from` to place `to`; out-of-range rows change nothing.
    void move(int from, int to) {
        const int n = list_.size();
        if (from < 0 || from >= n || to < 0 || to >= n || from == to) {
            return;
        }
        const Scheme before = current();
        std::vector<ConditionRecord> rows = list_.rows();
        const ConditionRecord moved = rows[static_cast<std::size_t>(from)];
        rows.erase(rows.begin() + from);
        rows.insert(rows.begin() + to, moved);
        Scheme after = before;
        after.rows = std::move(rows);
        show(after);
        record(before, current());
    }
    void setRetain(int row, bool retain) {
        const Scheme before = current();
        list_.setRetain(row, retain);
        record(before, current());
    }
    void clear() {
        const Scheme before = current();
        list_.clear();
        record(before, current());
    }
    void setUnion(bool on) {
        const Scheme before = current();
        list_.setUnionChecked(on);
        record(before, current());
    }
    void setComplement(bool on) { complement_ = on; }
    void setGroup(bool on) { group_ = on; }
    // The low end never passes the high end: moving one pushes the other; both stay within
    // 0 ... rows.
    void setToleranceLow(int low) {
        low_ = std::clamp(low, 0, list_.size());
        high_ = std::max(high_, low_);
    }
    void setToleranceHigh(int high) {
        high_ = std::clamp(high, 0, list_.size());
        low_ = std::min(low_, high_);
    }

    val list() const {
        val v = val::object();
        val rows = val::array();
        for (const ConditionRecord& r : list_.rows()) {
            val row = val::object();
            row.set("text", r.text);
            row.set("kindCode", r.kindCode);
            row.set("retain", r.retain);
            rows.call<void>("push", row);
        }
        v.set("rows", rows);
        v.set("unionEnabled", list_.unionEnabled());
        v.set("union", list_.unionChecked());
        v.set("complement", complement_);
        v.set("group", group_);
        v.set("toleranceLow", low_);
        v.set("toleranceHigh", high_);
        v.set("toleranceMax", list_.size());
        v.set("toleranceEnabled", !list_.unionChecked());
        v.set("canUndo", !undo_.empty());
        v.set("canRedo", !redo_.empty());
        return v;
    }

    bool undo() { return step(undo_, redo_); }
    bool redo() { return step(redo_, undo_); }

    // --- schemes ---
    std::string schemeText() const { return writeScheme(current()); }
    // Takes a scheme's text (a loaded file, a drop, the autosave): empty when it was taken, else
    // why it is refused; the list is then left as it was.
    std::string loadScheme(const std::string& text) { return take(text, true); }
    // The same for the autosaved scheme at start: not an edit to undo.
    std::string restoreScheme(const std::string& text) { return take(text, false); }

    // --- runs ---
    val generate() const {
        const Scheme s = current();
        try {
            const GenerationResult result =
                zorvane::generate(s.rows, s.options, conditionKinds(), RowSets::Counted);
            val v = success();
            v.set("text", result.text());
            v.set("count", result.count);
            v.set("countCaption", result.countCaption);
            val failures = val::array();
            for (std::size_t f : result.rowFailures) {
                failures.call<void>("push", static_cast<double>(f));
            }
            v.set("rowFailures", failures);
            return v;
        } catch (const std::exception& e) {
            return failure(runFailureMessage(s.rows, e));
        }
    }

    // 开奖核对: the draw against each row and the result.
    val check(const std::string& digits, const std::string& positionsWord) const {
        const Scheme s = current();
        const auto positions = positionsOf(positionsWord);
        if (!positions) {
            return failure("位置只能是 前、中 或 后");
        }
        try {
            const DrawCheck c = checkDraw(s.rows, s.options, conditionKinds(), digits, *positions);
            val v = success();
            val passes = val::array();
            for (bool p : c.rowPasses) {
                passes.call<void>("push", p);
            }
            v.set("rowPasses", passes);
            v.set("hit", c.hit);
            v.set("number", c.number);
            return v;
        } catch (const std::exception& e) {
            return failure(runFailureMessage(s.rows, e));
        }
    }

    // 历史回测 over a history's text, read with the desktop's reader and limits.
    val backtest(const std::string& historyText, const std::string& positionsWord) const {
        const Scheme s = current();
        const auto positions = positionsOf(positionsWord);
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
            return failure(runFailureMessage(s.rows, e));
        }
    }

private:
    std::string take(const std::string& text, bool undoable) {
        if (text.size() > kMaxSchemeBytes) {
            return schemeTooLargeMessage();
        }
        SchemeReading reading = readScheme(text, conditionKinds());
        if (!reading.ok()) {
            return reading.reason();
        }
        const Scheme before = current();
        show(*reading);
        if (undoable) {
            record(before, current());
        }
        return {};
    }

    Scheme current() const {
        Scheme s;
        s.options.stars = panel_.stars;
        s.options.unionOfRetained = list_.unionChecked();
        s.options.complement = complement_;
        s.options.groupSelection = group_;
        if (!list_.unionChecked()) { // 并集出号 switches 容错 off
            s.options.tolerance = {low_, high_};
        }
        s.rows = list_.rows();
        return s;
    }

    // Puts a scheme on the panel and the list: its star count, rows and settings.
    void show(const Scheme& s) {
        if (s.options.stars != panel_.stars) {
            panel_.setStars(s.options.stars);
        }
        list_.clear();
        for (const ConditionRecord& row : s.rows) {
            list_.append(row);
        }
        list_.setUnionChecked(s.options.unionOfRetained);
        complement_ = s.options.complement;
        group_ = s.options.groupSelection;
        low_ = std::min(s.options.tolerance.low, list_.size());
        high_ = std::min(s.options.tolerance.high, list_.size());
    }

    void clampTolerance() {
        high_ = std::min(high_, list_.size());
        low_ = std::min(low_, high_);
    }

    void record(const Scheme& before, const Scheme& after) {
        clampTolerance();
        if (before == after) {
            return;
        }
        undo_.push_back(before);
        if (undo_.size() > kUndoSteps) {
            undo_.erase(undo_.begin());
        }
        redo_.clear();
    }

    bool step(std::vector<Scheme>& from, std::vector<Scheme>& to) {
        if (from.empty()) {
            return false;
        }
        to.push_back(current());
        show(from.back());
        from.pop_back();
        return true;
    }

    PanelModel panel_;
    ConditionList list_;
    bool complement_ = false;
    bool group_ = false;
    int low_ = 0;
    int high_ = 0;
    std::vector<Scheme> undo_;
    std::vector<Scheme> redo_;
};

// The merge tool's conversion page: the conversion chosen and its twenty boxes.
class ConversionPanel {
public:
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
        }
    }
    void click(int box) {
        if (box >= 0 && box < merge::ConversionOptions::kBoxes) {
            options_.click(box);
        }
    }
    void selectAllGroups() { options_.selectAllGroups(); }
    void clearGroups() { options_.clearGroups(); }
    void selectAllHits() { options_.selectAllHits(); }
    void clearHits() { options_.clearHits(); }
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
    // Converts list A with the boxes as they are.
    val convert(const std::string& listA) const {
        merge::TypedList a;
        a.read(listA);
        const auto result = merge::convertList(options_.conversion(), a.numbers(), a.stars(),
                                               options_.checkedGroups(), options_.checkedHits());
        if (!result) {
            return failure(std::string(merge::kConversionMismatchMessage));
        }
        val v = success();
        v.set("text", *result);
        v.set("countCaption", countCaption(merge::readList(*result).count));
        return v;
    }

private:
    merge::ConversionOptions options_;
};

// A box of the merge tool read as the window reads it: its count caption and its star count.
val readMergeList(const std::string& typed) {
    merge::TypedList list;
    list.read(typed);
    val v = val::object();
    v.set("stars", list.stars());
    v.set("count", list.count());
    v.set("countCaption", merge::boxCountCaption(list.count(), list.invalid()));
    v.set("invalidText", merge::invalidPiecesText(list, 5));
    return v;
}

// One of the four merges (0 交集, 1 并集, 2 A排除B, 3 B排除A).
val mergeLists(int operation, const std::string& typedA, const std::string& typedB) {
    if (operation < 0 || operation > 3) {
        return failure("没有这种合并");
    }
    merge::TypedList a;
    merge::TypedList b;
    a.read(typedA);
    b.read(typedB);
    const auto result = merge::mergeLists(static_cast<merge::MergeOperation>(operation), a, b);
    if (!result) {
        return failure(std::string(merge::kStarCountMismatchMessage));
    }
    val v = success();
    v.set("text", *result);
    v.set("countCaption", countCaption(merge::readList(*result).count));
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
        return failure(runFailureMessage(s.rows, e));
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

// Which positions a five-digit draw may be read at for a star count: "前", "中", "后".
val drawPositionWords(int stars) {
    val a = val::array();
    for (const char* word : {"前", "中", "后"}) {
        const auto p = positionsFromWord(word);
        if (p && !positionsProblem(stars, *p)) {
            a.call<void>("push", std::string(word));
        }
    }
    return a;
}

EMSCRIPTEN_BINDINGS(zorvane) {
    using emscripten::class_;
    using emscripten::function;
    class_<Session>("Session")
        .constructor<>()
        .function("panel", &Session::panel)
        .function("clickKind", &Session::clickKind)
        .function("clickValue", &Session::clickValue)
        .function("clickOption", &Session::clickOption)
        .function("clickPosition", &Session::clickPosition)
        .function("clickHitCount", &Session::clickHitCount)
        .function("clearRow", &Session::clearRow)
        .function("invertRow", &Session::invertRow)
        .function("setWeight", &Session::setWeight)
        .function("setStars", &Session::setStars)
        .function("add", &Session::add)
        .function("remove", &Session::remove)
        .function("move", &Session::move)
        .function("setRetain", &Session::setRetain)
        .function("clear", &Session::clear)
        .function("setUnion", &Session::setUnion)
        .function("setComplement", &Session::setComplement)
        .function("setGroup", &Session::setGroup)
        .function("setToleranceLow", &Session::setToleranceLow)
        .function("setToleranceHigh", &Session::setToleranceHigh)
        .function("list", &Session::list)
        .function("undo", &Session::undo)
        .function("redo", &Session::redo)
        .function("schemeText", &Session::schemeText)
        .function("loadScheme", &Session::loadScheme)
        .function("restoreScheme", &Session::restoreScheme)
        .function("generate", &Session::generate)
        .function("check", &Session::check)
        .function("backtest", &Session::backtest);
    class_<ConversionPanel>("ConversionPanel")
        .constructor<>()
        .function("items", &ConversionPanel::items)
        .function("chosen", &ConversionPanel::chosen)
        .function("choose", &ConversionPanel::choose)
        .function("click", &ConversionPanel::click)
        .function("selectAllGroups", &ConversionPanel::selectAllGroups)
        .function("clearGroups", &ConversionPanel::clearGroups)
        .function("selectAllHits", &ConversionPanel::selectAllHits)
        .function("clearHits", &ConversionPanel::clearHits)
        .function("boxes", &ConversionPanel::boxes)
        .function("convert", &ConversionPanel::convert);
    function("readMergeList", &readMergeList);
    function("mergeLists", &mergeLists);
    function("mergeResultActionsAllowed", &mergeResultActionsAllowed);
    function("generateScheme", &generateScheme);
    function("limits", &limits);
    function("warmUp", &warmUp);
    function("historyFileTooLarge", &historyFileTooLarge);
    function("drawPositionWords", &drawPositionWords);
}

} // namespace zorvane::web

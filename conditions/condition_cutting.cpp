/*
 * Reads a stored condition record, a kind code and its text, into a ReadCondition: either a
 * refusal reason or a deferred filter that yields the number set. The text is cut into FilterArgs
 * at the fixed markers each kind's builder writes, and a registered filter then consumes them. A
 * second reading path hands the record to the kind table's reader instead. evaluateCondition reads
 * and runs in one step, and conditionKinds exposes the kind-table path as a ConditionReader.
 */
#include "conditions/condition_cutting.h"
#include "conditions/kind_codes.h"
#include "conditions/kind_table.h"

#include "conditions/text_cutting.h"
#include "engine/number_list.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace zorvane {

namespace {

bool isBankerVariant(std::string_view word) {
    static constexpr std::array<std::string_view, 4> kVariants = {"开奖号", "两码合", "两码差",
                                                                  "两码跨"};
    for (std::string_view v : kVariants) {
        if (word == v) {
            return true;
        }
    }
    return false;
}

// The option is the text before its first space, or the whole text when it holds none.
std::string optionOf(std::string_view text) {
    return std::string(contains(text, " ") ? beforeFirst(text, " ") : text);
}

void cutPositionsAndValues(std::string_view text, FilterArgs& args) {
    // After commas are removed, "位置 =12 值 =3" gives positions "12" and values "3"; without a value
    // part the positions run to the end.
    args.positions = std::string(contains(text, "值 =") ? between(text, "位置 =", " ")
                                                        : afterLast(text, "位置 ="));
    args.values = std::string(afterLast(text, "值 ="));
}

} // namespace

int countCode(std::string_view text, int kindCode, int stars) {
    int code = 0;
    const std::string_view containsWord = kindCode == kind::kRepeat ? "含重" : "含连";
    if (contains(text, containsWord)) {
        // With 3 stars "含连" gives code 4 (stars + 1), and two stars also give 4; otherwise a
        // leading digit is the code, and the "2+2" and "2+3" checks below override either, "2+3"
        // last.
        code = stars == 2 ? 4 : stars + 1;
    } else if (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        code = text.front() - '0';
    }
    if (stars >= 4 && contains(text, "2+2")) {
        code = -1;
    }
    if (stars == 5 && contains(text, "2+3")) {
        code = -2;
    }
    return code;
}

std::optional<FilterArgs> cutCondition(const ConditionRecord& record, int stars) {
    FilterArgs args;
    args.stars = stars;
    const std::string_view text = record.text;
    switch (record.kindCode) {
    case kind::kBankerPaired:
        // For "开奖号 12配34" the variant is "开奖号", first "12" and second "34".
        args.variant = std::string(beforeFirst(text, " "));
        args.first = std::string(between(text, " ", "配"));
        args.second = std::string(afterLast(text, "配"));
        break;
    case kind::kBankerCounted:
        args.variant = std::string(beforeFirst(text, " "));
        args.first = std::string(between(text, " ", " = "));
        args.second = std::string(afterLast(text, " = "));
        args.weighted = contains(text, "计重");
        break;
    case kind::kBankerAlone:
        args.variant = std::string(beforeFirst(text, " "));
        args.first = std::string(afterLast(text, "= "));
        break;
    case kind::kPositionCompound:
        args.first = std::string(afterLast(text, "复式 "));
        break;
    case kind::kPositionHits:
        // Spaces are dropped so the hit test gets "fields=counts"; a text with no pair word is
        // plain, marked "定位".
        args.first = removeAll(afterLast(text, "定位"), " ");
        args.variant = contains(text, "两码合")   ? "两码合"
                       : contains(text, "两码差") ? "两码差"
                       : contains(text, "两码跨") ? "两码跨"
                                                  : "定位";
        break;
    case kind::kRepeat:
    case kind::kConsecutive: {
        // Commas are removed first, so listed positions and values become digit runs such as
        // "123".
        const std::string cut = removeAll(text, ",");
        args.countCode = countCode(cut, record.kindCode, stars);
        cutPositionsAndValues(cut, args);
        break;
    }
    case kind::kBigSmall:
    case kind::kOddEven:
    case kind::kSum:
    case kind::kSumTail:
    case kind::kSpan:
    case kind::kShape: {
        const std::string cut = removeAll(text, ",");
        args.variant = optionOf(cut);
        cutPositionsAndValues(cut, args);
        // Shapes at three stars or fewer take no positions.
        if (record.kindCode == kind::kShape && stars <= 3) {
            args.positions.clear();
        }
        break;
    }
    default:
        return std::nullopt;
    }
    // Kind codes up to kBankerAlone must name one of the four variants, or they are refused like
    // an unknown option.
    if (record.kindCode <= kind::kBankerAlone && !isBankerVariant(args.variant)) {
        return std::nullopt;
    }
    return args;
}

ReadCondition readCondition(const ConditionRecord& record, int stars,
                            const FilterRegistry& registry) {
    // Checks run in order: star count, kind code, text cut, then registry lookup; the first
    // failure gives the reason.
    if (!isValidStarCount(stars)) {
        return ReadCondition::refused("星数须为 2 到 5");
    }
    if (!isKnownKindCode(record.kindCode)) {
        return ReadCondition::refused("未知的条件类型 " + std::to_string(record.kindCode));
    }
    std::optional<FilterArgs> args = cutCondition(record, stars);
    if (!args) {
        return ReadCondition::refused("未知的选项 " + std::string(beforeFirst(record.text, " ")));
    }
    const Filter* filter = registry.find(record.kindCode, stars);
    if (filter == nullptr || !*filter) {
        // A kind with nothing to select at this star count (a shape of two digits).
        return {[stars] { return StarSet(stars); }, {}};
    }
    // The filter runs only when the condition is evaluated, through a pointer into `registry`,
    // which must outlive the returned condition.
    return {[filter, args = std::move(*args), stars] {
                StarSet numbers = (*filter)(args);
                // A filter that finds nothing to select hands back a set of no star count.
                return numbers.stars() == stars ? numbers : StarSet(stars);
            },
            {}};
}

ReadCondition readCondition(const ConditionRecord& record, int stars) {
    if (!isValidStarCount(stars)) {
        return ReadCondition::refused("星数须为 2 到 5");
    }
    // This path does not use the registry: the kind table's reader does the whole reading.
    const KindReader read = readerOf(record.kindCode);
    if (read == nullptr) {
        return ReadCondition::refused("未知的条件类型 " + std::to_string(record.kindCode));
    }
    return read(record, stars);
}

StarSet evaluateCondition(const ConditionRecord& record, int stars) {
    ReadCondition read = readCondition(record, stars);
    if (!read.readable()) {
        // A refusal becomes std::invalid_argument carrying its reason; otherwise the filter runs
        // at once.
        throw std::invalid_argument(read.error);
    }
    return read.filter();
}

namespace {
// Adapts the kind-table readCondition to the ConditionReader interface; conditionKinds hands out
// one shared static instance.
class KindTableReader final : public ConditionReader {
public:
    ReadCondition read(const ConditionRecord& record, int stars) const override {
        return readCondition(record, stars);
    }
};
} // namespace

const ConditionReader& conditionKinds() {
    static const KindTableReader kinds;
    return kinds;
}

} // namespace zorvane

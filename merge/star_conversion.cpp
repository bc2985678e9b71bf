/*
 * Holds the fixed tables of conversions and position groups and turns list A into a list of more
 * stars. offeredGroups picks the tail of the source's group list whose positions all fit the
 * target. convertList maps each ticked group box to character indexes in a target number and
 * builds one ProjectionTable of A's digit runs. It then filters the list from
 * fullList(targetStars) through filterInChunks, keeping a number when the count of chosen groups
 * whose projection occurs in A is a ticked hit. conversionChoiceProblem names the box choices that
 * can give nothing.
 */
#include "merge/star_conversion.h"

#include "engine/chunked_filter.h"
#include "engine/number_list.h"

#include <algorithm>
#include <array>

namespace zorvane::merge {

namespace {

// 个 = 1, 十 = 2, 百 = 3, 千 = 4, 万 = 5.
constexpr int G = 1, S = 2, B = 3, Q = 4, W = 5;

// Every group of a source star count, in the order 万 千 百 十 个. The groups a conversion offers
// are the last ones of its source's list: those whose positions all exist in the target.
constexpr std::array<PositionGroup, 10> kTwoStarGroups = {{
    {"万千", 2, {W, Q}},
    {"万百", 2, {W, B}},
    {"万十", 2, {W, S}},
    {"万个", 2, {W, G}},
    {"千百", 2, {Q, B}},
    {"千十", 2, {Q, S}},
    {"千个", 2, {Q, G}},
    {"百十", 2, {B, S}},
    {"百个", 2, {B, G}},
    {"十个", 2, {S, G}},
}};
constexpr std::array<PositionGroup, 10> kThreeStarGroups = {{
    {"万千百", 3, {W, Q, B}},
    {"万千十", 3, {W, Q, S}},
    {"万千个", 3, {W, Q, G}},
    {"万百十", 3, {W, B, S}},
    {"万百个", 3, {W, B, G}},
    {"万十个", 3, {W, S, G}},
    {"千百十", 3, {Q, B, S}},
    {"千百个", 3, {Q, B, G}},
    {"千十个", 3, {Q, S, G}},
    {"百十个", 3, {B, S, G}},
}};
constexpr std::array<PositionGroup, 5> kFourStarGroups = {{
    {"万千百十", 4, {W, Q, B, S}},
    {"万千百个", 4, {W, Q, B, G}},
    {"万千十个", 4, {W, Q, S, G}},
    {"万百十个", 4, {W, B, S, G}},
    {"千百十个", 4, {Q, B, S, G}},
}};

// Kept in the order of the Conversion enum, because conversionItem indexes this array by the
// enum's value.
constexpr std::array<ConversionItem, kConversionCount> kItems = {{
    {Conversion::TwoToThree, "二星转三星", 2, 3},
    {Conversion::TwoToFour, "二星转四星", 2, 4},
    {Conversion::TwoToFive, "二星转五星", 2, 5},
    {Conversion::ThreeToFour, "三星转四星", 3, 4},
    {Conversion::ThreeToFive, "三星转五星", 3, 5},
    {Conversion::FourToFive, "四星转五星", 4, 5},
}};

// A star count with no table gives an empty span, so offeredGroups then offers no group.
std::span<const PositionGroup> groupsOfSource(int sourceStars) {
    switch (sourceStars) {
    case 2:
        return kTwoStarGroups;
    case 3:
        return kThreeStarGroups;
    case 4:
        return kFourStarGroups;
    default:
        return {};
    }
}

// A chosen group as the character indexes of its positions in a target number.
struct ChosenGroup {
    // Character indexes counted from the left of a target number; only the first `size` entries
    // are used.
    std::array<std::size_t, 4> index{};
    int size = 0;
};

} // namespace

std::span<const ConversionItem, kConversionCount> conversionItems() {
    return kItems;
}

const ConversionItem& conversionItem(Conversion c) {
    return kItems[static_cast<std::size_t>(c)];
}

// Linear search over the six items; an unknown caption gives nullopt.
std::optional<Conversion> conversionByCaption(std::string_view caption) {
    for (const ConversionItem& item : kItems) {
        if (item.caption == caption) {
            return item.conversion;
        }
    }
    return std::nullopt;
}

// Every group holding a position above the target comes before all those that fit, so the fitting
// ones are one tail. For ThreeToFour (target 4) every group with 万 (5) is skipped, and the tail is
// 千百十, 千百个, 千十个, 百十个. For TwoToThree it is 百十, 百个, 十个. When none fit, find_if gives end and the
// span is empty.
std::span<const PositionGroup> offeredGroups(Conversion c) {
    const ConversionItem& item = conversionItem(c);
    const std::span<const PositionGroup> all = groupsOfSource(item.sourceStars);
    const auto fits = [&](const PositionGroup& g) {
        return std::all_of(g.fromRight.begin(), g.fromRight.begin() + g.size,
                           [&](int p) { return p <= item.targetStars; });
    };
    const auto first = std::find_if(all.begin(), all.end(), fits);
    return all.subspan(static_cast<std::size_t>(first - all.begin()));
}

// present_ has at least one entry even when numbersOfStarCount gives 0, and then every flag stays
// 0.
ProjectionTable::ProjectionTable(std::string_view listA, int sourceStars)
    : present_(static_cast<std::size_t>(std::max(numbersOfStarCount(sourceStars), 1)), 0) {
    const int modulus = numbersOfStarCount(sourceStars);
    if (modulus == 0) {
        return;
    }
    int value = 0;
    int run = 0; // consecutive digits ending here
    for (char c : listA) {
        // Any non-digit ends a run, so every kind of separator splits A's numbers.
        if (c < '0' || c > '9') {
            run = 0;
            value = 0;
            continue;
        }
        // Reducing by modulus after each digit keeps value below the table's size, so it is always
        // a valid index.
        value = (value * 10 + (c - '0')) % modulus;
        // A flag is set only once the run has at least sourceStars digits, so a shorter run marks
        // nothing. Each further digit of a longer run marks the value ending there.
        if (++run >= sourceStars) {
            present_[static_cast<std::size_t>(value)] = 1;
        }
    }
}

std::optional<std::string> convertList(Conversion c, std::string_view listA, int starsOfA,
                                       GroupChoice groups, HitChoice hits) {
    const ConversionItem& item = conversionItem(c);
    // A mismatch gives nullopt, which callers can tell from the empty string meaning no numbers.
    if (starsOfA != item.sourceStars) {
        return std::nullopt;
    }
    const std::span<const PositionGroup> offered = offeredGroups(c);
    const auto targetStars = static_cast<std::size_t>(item.targetStars);
    std::vector<ChosenGroup> chosen;
    // Bit i of groups stands for offered[i]; bits past the offered count are never read.
    for (std::size_t i = 0; i < offered.size(); ++i) {
        if (!groups.test(i)) {
            continue;
        }
        ChosenGroup g;
        g.size = offered[i].size;
        // Position p from the right is character targetStars - p. In a five-star number 万 (5) is
        // index 0 and 个 (1) is index 4; in a four-star number 千 (4) is index 0.
        for (int k = 0; k < g.size; ++k) {
            g.index[static_cast<std::size_t>(k)] =
                targetStars -
                static_cast<std::size_t>(offered[i].fromRight[static_cast<std::size_t>(k)]);
        }
        chosen.push_back(g);
    }
    // With no group or no hit ticked the answer is an empty list, and no table is built.
    if (chosen.empty() || hits.none()) {
        return std::string();
    }
    const ProjectionTable table(listA, item.sourceStars);
    const std::string full = fullList(item.targetStars);
    return filterInChunks(full, [&](std::string_view number) {
        // Candidates of another length never pass.
        if (number.size() != targetStars) {
            return false;
        }
        std::size_t m = 0;
        for (const ChosenGroup& g : chosen) {
            int projection = 0;
            for (int k = 0; k < g.size; ++k) {
                // Reads the group's digits left to right. For group 万百个 on 12345 the projection is
                // 1, 3, 5, giving 135.
                projection = projection * 10 + (number[g.index[static_cast<std::size_t>(k)]] - '0');
            }
            m += table.occurs(projection) ? 1 : 0;
        }
        // Hit box j is bit j - 1, so m = 0 never passes. With two chosen groups of which one
        // occurs in A, m is 1 and the number passes only when bit 0 is set.
        return m > 0 && hits.test(m - 1);
    });
}

// Groups are checked first, so with both choices empty only the position message is returned.
std::string conversionChoiceProblem(GroupChoice groups, HitChoice hits) {
    if (groups.none()) {
        return "没有勾选出现的位置，转换不出号码：请至少勾选一个位置";
    }
    if (hits.none()) {
        return "没有勾选中出个数，转换不出号码：请至少勾选一个中出个数";
    }
    return {};
}

} // namespace zorvane::merge

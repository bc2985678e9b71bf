#pragma once
// Star conversion: turns list A of two-, three- or four-star numbers into the numbers of more
// stars that hold A's numbers at chosen position groups a chosen number of times.
//
// Positions are read from the right: 个 is a number's last digit, then 十, 百, 千 and 万. The
// projection of a number on a group is its digits at the group's positions, left to right.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::merge {

// Shown when the star count of A does not fit the chosen conversion.
inline constexpr std::string_view kConversionMismatchMessage = "待转换号码和转换选项不符，请检查！";

// The conversions in the order of the drop-down list.
enum class Conversion { TwoToThree, TwoToFour, TwoToFive, ThreeToFour, ThreeToFive, FourToFive };
inline constexpr int kConversionCount = 6;
inline constexpr Conversion kDefaultConversion = Conversion::ThreeToFive;

inline constexpr int kMaxGroups = 10;
inline constexpr int kMaxHits = 10;

struct PositionGroup {
    std::string_view caption;     // e.g. "万百十"
    int size;                     // 2, 3 or 4 positions
    std::array<int, 4> fromRight; // 个 = 1, 十 = 2, 百 = 3, 千 = 4, 万 = 5, left to right
};

struct ConversionItem {
    Conversion conversion;
    std::string_view caption; // e.g. "三星转五星"
    int sourceStars;
    int targetStars;
};

std::span<const ConversionItem, kConversionCount> conversionItems();
const ConversionItem& conversionItem(Conversion c);
std::optional<Conversion> conversionByCaption(std::string_view caption);

// The position groups a conversion offers (its group boxes 1 ... k, in order).
std::span<const PositionGroup> offeredGroups(Conversion c);

// Bit i: group box i + 1 is checked.
using GroupChoice = std::bitset<kMaxGroups>;
// Bit j - 1: a number with j hits passes (hit box j is checked).
using HitChoice = std::bitset<kMaxHits>;

// Why a conversion with these boxes would give nothing whatever A holds (no position group or no
// hit count ticked); empty when it can give numbers.
std::string conversionChoiceProblem(GroupChoice groups, HitChoice hits);

// Answers "does this S-digit text occur in A's text" in constant time: a flag for every run of
// S consecutive digits in A, built in one pass.
class ProjectionTable {
public:
    ProjectionTable(std::string_view listA, int sourceStars);
    bool occurs(int projection) const {
        return present_[static_cast<std::size_t>(projection)] != 0;
    }

private:
    std::vector<std::uint8_t> present_;
};

// The conversion of A: every number of the target star count, ascending, that holds one of A's
// numbers at exactly m of the chosen groups with m among the chosen hits. Nothing when the star
// count of A does not fit the conversion. Runs on the five-chunk engine; waits for the end.
std::optional<std::string> convertList(Conversion c, std::string_view listA, int starsOfA,
                                       GroupChoice groups, HitChoice hits);

} // namespace zorvane::merge

#pragma once
// The figures players choose their conditions by, counted over a window of draws, each beside
// what chance alone gives. A draw stands for a number of the star count through the same digits
// 开奖核对 uses (the first digit of the five the caller names, and the stars - 1 after it).
//
// Definitions, for a window of N draws and a value that appeared k times:
// - 出现次数: k.
// - 当前遗漏: the draws since the value last appeared; 0 when the latest draw has it, N when it
//   never appeared.
// - 最大遗漏: the longest run of draws without the value, counting the open run at the end.
// - A run that reaches back to the window's first draw may have begun before it: such a 当前遗漏
//   (a value the window never drew) or 最大遗漏 reads "N or more", written ≥N.
// - 平均遗漏: (N - k) / (k + 1).
// - share: the value's share of all numbers of the star count, counted over every number (a
//   digit at one position: 1/10).
// - 理论次数: N x share; 偏差: k - 理论次数.
// - The chance of a current omission at least g: (1 - share)^g. Draws are independent: this is
//   how unusual the run is, not how likely the value is next.

#include "draws/draw_entry.h"
#include "files/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::stats {

// Which draws of a book: the last `last` (0: not by count), or the issues from ... to (both
// given, inclusive), or all of them when neither.
struct WindowChoice {
    std::size_t last = 0;
    std::string from;
    std::string to;
};

// The chosen draws of `book` (ascending). Fails, naming it, for a bad issue, a range whose start
// is after its end, or a window with no draw.
files::Result<std::span<const draws::DrawEntry>>
chooseWindow(std::span<const draws::DrawEntry> book, const WindowChoice& choice);

// The number of `stars` digits each draw stands for: digits firstDigit ... firstDigit + stars - 1
// of its five. Fails naming the issue of a draw that is not five digits.
files::Result<std::vector<int>> windowNumbers(std::span<const draws::DrawEntry> window, int stars,
                                              int firstDigit);

// 出现次数, 当前遗漏 and 最大遗漏 of one value.
struct Omissions {
    std::size_t hits = 0;
    std::size_t current = 0;
    std::size_t longest = 0;
    bool currentOpen = false; // the current run reaches the window's start
    bool longestOpen = false; // so does the longest
};

// An omission as the tables write it: "30", or "≥30" for a run that reaches the window's start.
std::string omissionText(std::size_t run, bool open);

struct DigitFigure {
    int digit = 0;
    Omissions omissions;
    double mean = 0;            // 平均遗漏
    double expected = 0;        // 理论次数
    double deviation = 0;       // 偏差
    double chanceOfCurrent = 0; // of an omission at least the current one
};

struct PositionFigures {
    std::array<DigitFigure, 10> digits{};
    double chiSquare = 0; // of the ten counts, 9 degrees of freedom
    double p = 1;         // the chance of a chi-square at least that large
};

// The category tables, in the order they are shown and written.
enum class Category { Sum, Span, Pattern, BigSmall, OddEven, PrimeComposite, Routes, SumTail };
inline constexpr std::array kCategories = {
    Category::Sum,     Category::Span,           Category::Pattern, Category::BigSmall,
    Category::OddEven, Category::PrimeComposite, Category::Routes,  Category::SumTail};

// "和值", "跨度", "形态", "大小比", "奇偶比", "质合比", "012路比", "和尾".
std::string_view categoryName(Category category);

// The values of a category at a star count, every one possible, and the class of each number.
struct CategoryClasses {
    std::vector<std::string> values;   // "0" ... "45"; "3:2"; "组60"; as the panels caption them
    std::vector<std::size_t> numbers;  // how many numbers of the star count have each value
    std::vector<std::uint8_t> classOf; // by number: the index of its value
};

// Counted once per star count (2 ... 5) by enumerating its numbers; kept for the process.
const CategoryClasses& categoryClasses(int stars, Category category);

struct ValueFigure {
    std::string value;
    Omissions omissions;
    double share = 0;
    double expected = 0;
};

struct CategoryFigures {
    Category category = Category::Sum;
    std::vector<ValueFigure> values;
};

struct Figures {
    std::size_t draws = 0;
    int stars = 0;
    std::string first; // the window's first and last issue; empty without draws
    std::string last;
    std::vector<PositionFigures> positions;  // one per star, left to right
    std::vector<CategoryFigures> categories; // in kCategories order
};

// Every table of a window's numbers (each below 10^stars), oldest first.
Figures computeFigures(std::span<const int> numbers, int stars);

// computeFigures() over the numbers of `window`, with its first and last issue.
files::Result<Figures> figuresOf(std::span<const draws::DrawEntry> window, int stars,
                                 int firstDigit);

// "一位" ... "五位": the name of position `index` (from 0) of the digits counted.
std::string_view positionName(std::size_t index);

// The line shown under the 定位 table: each position's chi-square and p, then what 质, 合 and 大
// are and how the chance baselines are made.
std::string figuresNotes(const Figures& figures);

// `value` with `decimals` digits after the point, as every figure is written ("12.35").
std::string fixedText(double value, int decimals);

// The line shown under the tables.
inline constexpr std::string_view kHonestyLine =
    "提示：格子很多时，总有一些仅凭偶然就显得极端；每期开奖相互独立，遗漏再长也不会让某个号码更可能"
    "开出。";

} // namespace zorvane::stats

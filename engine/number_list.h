#pragma once
// Number lists: the text form in which every stage hands numbers on.
//
// A number of star count w is exactly w decimal digits (leading zeros written), and every
// number in a list is followed by exactly one space, the last one included: the two-star list
// of 01, 23 and 45 is "01 23 45 ". The empty list is the empty text.
//
// The operations take their width from the first number they meet. Tokens of another width or
// holding other characters than digits are skipped: they are never hashed, indexed or copied,
// so malformed input can shorten a result but never crash or read past a token's end.

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvane {

constexpr int kMinStars = 2;
constexpr int kMaxStars = 5;

inline bool isValidStarCount(int stars) {
    return stars >= kMinStars && stars <= kMaxStars;
}

// "二星" ... "五星", as the star count is named to the player; empty outside 2 ... 5.
std::string_view starCountName(int stars);

// 10^stars: how many numbers a star count has (100 ... 100000).
int numbersOfStarCount(int stars);

// Appends `value` as `width` digits followed by one space.
void appendNumber(std::string& out, int value, int width);

// Every number of the star count in ascending order (300, 4000, 50000 or 600000 bytes).
std::string fullList(int stars);

// Every number of `first` or `second` once, ascending. The width is that of the first number of
// `first`, or of `second` when `first` holds none.
std::string unionOf(std::string_view first, std::string_view second);

// Every number present in both operands, once, ascending. Returns false and leaves `target`
// unchanged when the two operands hold no token at all.
bool intersection(std::string_view first, std::string_view second, std::string& target);

// The numbers of `first` absent from `second`, each once at its first occurrence, in the order of
// `first`. Returns false and leaves `target` unchanged when `first` holds no number.
bool difference(std::string_view first, std::string_view second, std::string& target);

// The numbers of `text` rewritten ascending (duplicates kept), each followed by one space.
std::string sortList(std::string_view text);

// Every number of the star count absent from `list`, ascending.
std::string complement(std::string_view list, int stars);

// For each set of digits, the first number of `list` that has it, in list order.
// A star count outside 2 ... 5 gives the empty list.
std::string groupSelection(std::string_view list, int stars);

// How many numbers `list` holds; 0 when its first number is not `stars` digits long.
int count(std::string_view list, int stars);

// The count caption shown under the result: the count in decimal followed by "注".
std::string countCaption(int count);

} // namespace zorvane

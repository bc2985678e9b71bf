#pragma once
// Reading the selections a condition text carries (digits, positions, values, counts) with one
// rule for every kind: a selection holds its items and its separator and nothing else; an item
// outside its range, an empty item or any other character is refused, and the message names it.

#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// Why a part of a condition text cannot be read, in the user's words; empty while all is well.
struct ReadError {
    std::string message;
    explicit operator bool() const { return !message.empty(); }
};

// A run of single digits with no separator ("0379"), each within smallest ... largest, none
// twice, at least one: the digits as written. `name` says what the digits are ("胆码", "出次").
std::optional<std::string> readDigitRun(std::string_view text, int smallest, int largest,
                                        std::string_view name, ReadError& error);

// Numbers of one or two digits joined by `separator` ("1,3" or "10;11"), each within
// smallest ... largest, none twice, at least one. Returns the numbers as plain numbers ("03"
// as "3"), joined by `separator`.
std::optional<std::string> readNumberList(std::string_view text, char separator, int smallest,
                                          int largest, std::string_view name, ReadError& error);

// The texts of the kinds written as option, positions and values:
//   OPTION [" 位置 =" POSITIONS] [" 值 =" VALUES]
// Cut apart without reading the pieces; nothing when the markers are out of order or repeated.
struct OptionText {
    std::string_view option;
    std::optional<std::string_view> positions;
    std::optional<std::string_view> values;
};
std::optional<OptionText> cutOptionText(std::string_view text);

inline constexpr std::string_view kPositionMarker = " 位置 =";
inline constexpr std::string_view kValueMarker = " 值 =";

} // namespace zorvane

#pragma once
// The fields of a history's records and what a field can be: a draw, an issue, a date. Used by
// the draw reader (draws/draw_import.h) only.
//
// A line is split without copying: its fields are views into the line, or, for a field in
// double quotes whose quotes had to be undone, into the splitter's own buffer. The views last
// until the next line is split.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::draws::importing {

using Fields = std::vector<std::string_view>;

// A line longer than this is no record of a draw: it is refused without being split.
inline constexpr std::size_t kLongestLine = 4096;

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `s` is one or more ASCII digits.
bool digitsOnly(std::string_view s);

// The digits of a draw written as one field: digits alone, or single digits with one separator
// between each ("1-2-3-4-5", "1,2,3,4,5"). Empty when it is neither.
std::string drawDigits(std::string_view field);

// The digits of an issue as written, without "第" before and "期" after; empty when the field
// is not digits then.
std::string_view issueDigits(std::string_view field);

// The date of `field` as YYYY-MM-DD: written Y-M-D, Y/M/D, Y.M.D, Y年M月D日 or YYYYMMDD, a time
// after it allowed; empty when it is none.
std::string normalizedDate(std::string_view field);

// `s` in Chinese quotes, cut to `most` characters, for a message.
std::string inQuotes(std::string_view s, std::size_t most = 20);

enum class LineKind { Data, Blank, Comment, Header, TooLong };

// The lines of a text: each ends at LF, CRLF or a lone CR.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text), done_(text.empty()) {}
    bool next(std::string_view& line);
    // The line last given, from 1.
    std::size_t number() const { return number_; }

private:
    std::string_view rest_;
    std::size_t number_ = 0;
    bool done_;
};

// Splits lines into fields: cells between commas, tabs, "|" and ";" (an empty cell is an empty
// field), each cell split further at runs of spaces. A cell in double quotes is one field, its
// separators kept ("1,2,3,4,5"); "" in it is a quote. In a line that also has another separator
// (a tab, "|", ";" or a space), a number written with thousands groups ("1,234,567") is one
// field: a sales column, never three.
class FieldSplitter {
public:
    FieldSplitter();
    // What `line` is, its fields put in `fields` (only when it is Data or Header).
    LineKind split(std::string_view line, Fields& fields);

private:
    void splitFields(std::string_view line, Fields& fields);
    std::string unquoted_; // quoted fields, reserved for the longest line: never moves
};

} // namespace zorvane::draws::importing

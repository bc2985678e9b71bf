/*
 * Splits decoded text into lines and lines into fields, and recognises the field shapes a draw
 * history uses. Lines yields each line without its break, whether that break is "\n", "\r\n" or a
 * lone '\r', and numbers the lines from 1. FieldSplitter classifies a line, then splits it on hard
 * separators and spaces, undoing double quotes into its own buffer. drawDigits(), issueDigits()
 * and normalizedDate() pull a draw, an issue and a year-month-day date out of a field. split()
 * uses the first two to tell data lines from header lines.
 */
#include "draws/import_fields.h"

#include "draws/draw_entry.h"
#include "engine/text_excerpt.h"

#include <algorithm>

namespace zorvane::draws::importing {

namespace {

// Tab is not a soft space: it is a hard separator.
bool isSoftSpace(char c) {
    return c == ' ' || c == '\v' || c == '\f';
}

bool isHardSeparator(char c) {
    return c == ',' || c == '\t' || c == '|' || c == ';';
}

// The length of a number with thousands groups at the start of `s` ("1,234,567": 9), or 0 when
// `s` does not start with one that ends at a separator or the end.
std::size_t thousandsLength(std::string_view s) {
    // Example: "12,345 x" has two leading digits and one group, and ends at a space, so the length
    // is 6. "1234,567" fails with four leading digits, and "1,2345" fails because its group runs
    // into a fourth digit.
    std::size_t lead = 0;
    while (lead < s.size() && isDigit(s[lead])) {
        ++lead;
    }
    if (lead == 0 || lead > 3) {
        return 0;
    }
    std::size_t i = lead;
    std::size_t groups = 0;
    while (i + 4 <= s.size() && s[i] == ',' && isDigit(s[i + 1]) && isDigit(s[i + 2]) &&
           isDigit(s[i + 3]) && (i + 4 == s.size() || !isDigit(s[i + 4]))) {
        i += 4;
        ++groups;
    }
    if (groups == 0) {
        return 0;
    }
    // The number must end at a separator, a space, a '.' or the end of `s`.
    if (i < s.size() && !isHardSeparator(s[i]) && s[i] != ' ' && s[i] != '.') {
        return 0;
    }
    return i;
}

} // namespace

bool digitsOnly(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

// A field of digits alone is returned whole, at any length. Otherwise digits must alternate with
// single separators: "1 2 3 4 5" gives "12345", "1-2-3" gives "123", and "12 34" gives nothing.
std::string drawDigits(std::string_view field) {
    if (digitsOnly(field)) {
        return std::string(field);
    }
    // Alternating digits and separators always have an odd length of at least three.
    if (field.size() < 3 || field.size() % 2 == 0) {
        return {};
    }
    std::string digits;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (i % 2 == 0) {
            if (!isDigit(field[i])) {
                return {};
            }
            digits += field[i];
        } else if (std::string_view(" -,.;|/+_").find(field[i]) == std::string_view::npos) {
            return {};
        }
    }
    return digits;
}

std::string_view issueDigits(std::string_view field) {
    // Strips one leading "第" and one trailing "期": "第123期" gives a view of "123" into the field.
    if (field.starts_with("第")) {
        field.remove_prefix(std::string_view("第").size());
    }
    if (field.ends_with("期")) {
        field.remove_suffix(std::string_view("期").size());
    }
    return digitsOnly(field) ? field : std::string_view{};
}

std::string normalizedDate(std::string_view field) {
    // Reads at most `most` digits from i, moving i past them; -1 when there is no digit.
    const auto number = [&](std::size_t& i, std::size_t most) {
        int value = 0;
        std::size_t n = 0;
        while (i < field.size() && isDigit(field[i]) && n < most) {
            value = value * 10 + (field[i] - '0');
            ++i;
            ++n;
        }
        return n == 0 ? -1 : value;
    };
    const auto separator = [&](std::size_t& i, std::string_view chinese) {
        if (i < field.size() && (field[i] == '-' || field[i] == '/' || field[i] == '.')) {
            ++i;
            return true;
        }
        if (field.substr(i).starts_with(chinese)) {
            i += chinese.size();
            return true;
        }
        return false;
    };
    std::size_t i = 0;
    int year = 0, month = 0, day = 0;
    // Eight digits alone are split 4, 2 and 2. Other forms need a four-digit year followed by
    // separators, and months and days of one or two digits.
    if (field.size() == 8 && digitsOnly(field)) {
        year = number(i, 4);
        month = number(i, 2);
        day = number(i, 2);
    } else {
        year = number(i, 4);
        if (i != 4 || !separator(i, "年")) {
            return {};
        }
        month = number(i, 2);
        if (month < 0 || !separator(i, "月")) {
            return {};
        }
        day = number(i, 2);
        if (day < 0) {
            return {};
        }
        if (field.substr(i).starts_with("日")) {
            i += std::string_view("日").size();
        }
        // After the day, only a space or 'T' may follow, so a trailing time part is allowed.
        if (i < field.size() && field[i] != ' ' && field[i] != 'T') {
            return {};
        }
    }
    // Month and day are zero-padded here, so a one-digit month becomes two digits. isDate() then
    // decides whether the assembled value is kept.
    char text[11] = {char('0' + year / 1000),
                     char('0' + year / 100 % 10),
                     char('0' + year / 10 % 10),
                     char('0' + year % 10),
                     '-',
                     char('0' + month / 10),
                     char('0' + month % 10),
                     '-',
                     char('0' + day / 10),
                     char('0' + day % 10),
                     '\0'};
    const std::string_view date(text, 10);
    return isDate(date) ? std::string(date) : std::string();
}

std::string inQuotes(std::string_view s, std::size_t most) {
    return "“" + textExcerpt(s, most) + "”";
}

bool Lines::next(std::string_view& line) {
    if (done_) {
        return false;
    }
    // A '\r' counts only when it comes before the next '\n', so a lone '\r' also ends a line.
    std::size_t end = rest_.find('\n');
    if (const std::size_t cr = rest_.substr(0, end).find('\r'); cr != std::string_view::npos) {
        end = cr;
    }
    line = rest_.substr(0, end);
    // With a trailing "\n", rest_ becomes empty and done_ is set, so no empty line follows the
    // last one.
    if (end == std::string_view::npos) {
        done_ = true;
    } else {
        const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
        rest_.remove_prefix(end + (crlf ? 2 : 1));
        done_ = rest_.empty();
    }
    ++number_;
    return true;
}

FieldSplitter::FieldSplitter() {
    // Reserved once: a quoted value is never longer than its line, so appending never reallocates,
    // and views into earlier quoted fields of the same line stay valid.
    unquoted_.reserve(kLongestLine);
}

void FieldSplitter::splitFields(std::string_view line, Fields& fields) {
    fields.clear();
    unquoted_.clear();
    // Thousands groups are joined only when the line has another separator. On a comma-only line,
    // "1,234" stays two fields.
    const bool otherSeparator = std::any_of(line.begin(), line.end(), [](char c) {
        return c == '\t' || c == '|' || c == ';' || c == ' ';
    });
    const std::size_t n = line.size();
    std::size_t i = 0;
    // Each pass handles one segment between hard separators; spaces inside it split fields.
    // Example: "a b,,c," gives "a", "b", "", "c", "": an empty segment still yields an empty
    // field.
    while (true) {
        bool any = false;
        while (i < n && !isHardSeparator(line[i])) {
            if (line[i] == ' ') {
                ++i;
                continue;
            }
            if (line[i] == '"') {
                // Undone into the buffer, which was reserved for the longest line.
                const std::size_t start = unquoted_.size();
                ++i;
                while (i < n) {
                    if (line[i] == '"') {
                        if (i + 1 < n && line[i + 1] == '"') {
                            unquoted_ += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    unquoted_ += line[i++];
                }
                // Text after the closing quote, up to a space or separator, joins the same field.
                while (i < n && line[i] != ' ' && !isHardSeparator(line[i])) {
                    unquoted_ += line[i++];
                }
                fields.emplace_back(unquoted_.data() + start, unquoted_.size() - start);
            } else {
                const std::size_t start = i;
                if (otherSeparator) {
                    i += thousandsLength(line.substr(i));
                }
                while (i < n && line[i] != ' ' && !isHardSeparator(line[i])) {
                    ++i;
                }
                fields.push_back(line.substr(start, i - start));
            }
            any = true;
        }
        if (!any) {
            fields.emplace_back();
        }
        if (i >= n) {
            break;
        }
        ++i;
    }
}

LineKind FieldSplitter::split(std::string_view line, Fields& fields) {
    std::size_t first = 0;
    // Blank and comment checks come before the length check, so an overlong blank or comment line
    // is never TooLong.
    while (first < line.size() && (isSoftSpace(line[first]) || isHardSeparator(line[first]))) {
        ++first;
    }
    if (first == line.size()) {
        return LineKind::Blank;
    }
    if (line[first] == '#') {
        return LineKind::Comment;
    }
    if (line.size() > kLongestLine) {
        return LineKind::TooLong;
    }
    splitFields(line, fields);
    for (const std::string_view field : fields) {
        // One field that looks like digits, an issue or a draw makes the line Data. "第1期,1 2 3 4
        // 5" is data, while a line of words alone is a Header.
        if (digitsOnly(field) || !issueDigits(field).empty() || !drawDigits(field).empty()) {
            return LineKind::Data;
        }
    }
    return LineKind::Header;
}

} // namespace zorvane::draws::importing

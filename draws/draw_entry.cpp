/*
 * Gives the draw book its rules for issues, dates and labels. compareIssues orders issues first by
 * length, then digit by digit. normalizedIssue gives the form the book stores, and isDate checks a
 * real calendar date.
 */
#include "draws/draw_entry.h"

#include <algorithm>

namespace zorvane::draws {

std::string_view sourceName(Source source) {
    return source == Source::Typed ? "手工" : "导入";
}

// For example, "2026999" comes before "20260101001" because it is shorter.
int compareIssues(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// "26001" gives "2026001", "2026001" stays as it is, and "2026-001" gives empty.
std::string normalizedIssue(std::string_view text) {
    if (text.size() < 5 || text.size() > 12 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    if (text.size() == 5)
        return "20" + std::string(text);
    return std::string(text);
}

bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    int parts[3] = {0, 0, 0};
    int index = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7) {
            ++index;
            continue;
        }
        if (text[i] < '0' || text[i] > '9')
            return false;
        parts[index] = parts[index] * 10 + (text[i] - '0');
    }
    const int year = parts[0], month = parts[1], day = parts[2];
    // The month is checked before it indexes kDays.
    if (year < 1900 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years and 1900 is not, so "2023-02-29" is refused.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

void drawLabel(std::string_view issue, std::string_view date, std::string& out) {
    // assign reuses the capacity of `out`; the space is added only between an issue and a date.
    out.assign(issue);
    if (!date.empty()) {
        if (!out.empty()) {
            out += ' ';
        }
        out += date;
    }
}

std::string drawLabel(const DrawEntry& entry) {
    std::string out;
    drawLabel(entry.issue, entry.date, out);
    return out;
}

} // namespace zorvane::draws

#pragma once
// One draw as the draw book keeps it: its issue (期号), its five digits, when it was drawn if
// known, and whether it came from a file or was typed by the player.

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvane::draws {

enum class Source : std::uint8_t {
    Imported, // 导入: read from a history file
    Typed,    // 手工: typed by the player; an import never replaces it unasked
};

// "导入" or "手工".
std::string_view sourceName(Source source);

struct DrawEntry {
    std::string issue;  // 5 to 12 ASCII digits, a 5-digit YYNNN already widened to 20YYNNN
    std::string number; // the five digits drawn, ASCII, in draw order
    std::string date;   // YYYY-MM-DD, or empty when not known
    Source source = Source::Imported;

    friend bool operator==(const DrawEntry&, const DrawEntry&) = default;
};

// Issues compare as numbers: a shorter issue comes first, equal lengths compare digit by digit.
// Negative, zero or positive, as a is before, the same as or after b. (No <compare> here: Qt's
// moc cannot read it, and windows include this header.)
int compareIssues(std::string_view a, std::string_view b);

// The issue as the book keeps it: ASCII digits, 5 to 12 of them, a 5-digit YYNNN widened to
// 20YYNNN. Empty when `text` is no issue.
std::string normalizedIssue(std::string_view text);

// What a draw is called wherever a list of draws names one (a backtest's rows, its charts): its
// issue, then its date when known ("2026001 2026-01-01"), each as the source writes it (a file's
// "第2026001期" stays so); into `out`, its storage reused.
void drawLabel(std::string_view issue, std::string_view date, std::string& out);
std::string drawLabel(const DrawEntry& entry);

// Whether `text` is a real calendar date written YYYY-MM-DD.
bool isDate(std::string_view text);

} // namespace zorvane::draws

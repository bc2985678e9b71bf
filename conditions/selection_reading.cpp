/*
 * Checks the selection texts of a condition and normalizes them: runs of single digits, separated
 * lists of one- or two-digit numbers, and the split of an option text at its position and value
 * markers. Each reader stops at the first problem it finds. It writes a user-facing message into
 * the caller's ReadError and returns nothing. The local helpers only compose those messages, and
 * characterAt makes sure a bad character is quoted as a whole UTF-8 sequence rather than a single
 * byte.
 */
#include "conditions/selection_reading.h"

#include <array>

namespace zorvane {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The character (a whole UTF-8 sequence) that starts at `at`.
std::string_view characterAt(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    // UTF-8 continuation bytes have 10 as their top two bits. The loop therefore runs until the
    // next lead byte or the end, so a three-byte character starting at `at` gives end = at + 3.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) {
        ++end;
    }
    return text.substr(at, end - at);
}

std::string badCharacter(std::string_view name, std::string_view text, std::size_t at) {
    return std::string(name) + "中有无效的字符 " + std::string(characterAt(text, at));
}

std::string outOfRange(std::string_view name, std::string_view item, int smallest, int largest) {
    return std::string(name) + " " + std::string(item) + " 不在 " + std::to_string(smallest) +
           " 到 " + std::to_string(largest) + " 之间";
}

} // namespace

std::optional<std::string> readDigitRun(std::string_view text, int smallest, int largest,
                                        std::string_view name, ReadError& error) {
    // Checks run in this order: empty, non-digit, out of range, duplicate, and the first failure
    // wins. For example, "1a" fails at 'a', and "133" fails at the second 3 as a duplicate.
    if (text.empty()) {
        error.message = std::string(name) + "为空";
        return std::nullopt;
    }
    std::array<bool, 10> seen{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            error.message = badCharacter(name, text, i);
            return std::nullopt;
        }
        const int digit = text[i] - '0';
        if (digit < smallest || digit > largest) {
            error.message = outOfRange(name, text.substr(i, 1), smallest, largest);
            return std::nullopt;
        }
        if (seen[static_cast<std::size_t>(digit)]) {
            error.message = std::string(name) + " " + std::string(1, text[i]) + " 重复";
            return std::nullopt;
        }
        seen[static_cast<std::size_t>(digit)] = true;
    }
    return std::string(text);
}

std::optional<std::string> readNumberList(std::string_view text, char separator, int smallest,
                                          int largest, std::string_view name, ReadError& error) {
    if (text.empty()) {
        error.message = std::string(name) + "为空";
        return std::nullopt;
    }
    // There are 100 slots because an accepted item has at most two digits, so its value lies in 0
    // ... 99.
    std::array<bool, 100> seen{};
    std::string numbers;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view item = text.substr(start, end - start);
        // An empty item catches doubled, leading or trailing separators, as in "1,,3", ",1" or
        // "1,".
        if (item.empty()) {
            error.message = std::string(name) + "中有空项";
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t i = 0; i < item.size(); ++i) {
            if (!isDigit(item[i])) {
                error.message = badCharacter(name, text, start + i);
                return std::nullopt;
            }
            // Accumulating at most two digits keeps value within 0 ... 99 however long the item
            // is, so it cannot overflow and cannot index past seen.
            if (i < 2) {
                value = value * 10 + (item[i] - '0'); // longer items are refused below
            }
        }
        if (item.size() > 2 || value < smallest || value > largest) {
            error.message = outOfRange(name, item, smallest, largest);
            return std::nullopt;
        }
        // Duplicates are judged by numeric value, not spelling, so "07,7" is refused because both
        // items are 7.
        if (seen[static_cast<std::size_t>(value)]) {
            error.message = std::string(name) + " " + std::string(item) + " 重复";
            return std::nullopt;
        }
        seen[static_cast<std::size_t>(value)] = true;
        numbers += std::to_string(value);
        if (end == text.size()) {
            return numbers;
        }
        numbers += separator;
        start = end + 1;
    }
}

// For "2重 位置 =1,3 值 =5,7" the result is option "2重", positions "1,3" and values "5,7". A value
// marker placed before the position marker is refused.
std::optional<OptionText> cutOptionText(std::string_view text) {
    OptionText cut;
    const std::size_t positionsAt = text.find(kPositionMarker);
    const std::size_t valuesAt = text.find(kValueMarker);
    if (positionsAt != std::string_view::npos && valuesAt != std::string_view::npos &&
        valuesAt < positionsAt) {
        return std::nullopt;
    }
    // Without a position marker the option ends at the value marker. With neither marker,
    // optionEnd is npos and substr keeps the whole text as the option.
    const std::size_t optionEnd = positionsAt != std::string_view::npos ? positionsAt : valuesAt;
    cut.option = text.substr(0, optionEnd);
    if (positionsAt != std::string_view::npos) {
        const std::size_t start = positionsAt + kPositionMarker.size();
        const std::size_t end = valuesAt != std::string_view::npos ? valuesAt : text.size();
        cut.positions = text.substr(start, end - start);
        // This piece runs up to the value marker or the end of the text, so a second position
        // marker in that span would land inside it.
        if (cut.positions->find(kPositionMarker) != std::string_view::npos) {
            return std::nullopt;
        }
    }
    if (valuesAt != std::string_view::npos) {
        cut.values = text.substr(valuesAt + kValueMarker.size());
        if (cut.values->find(kValueMarker) != std::string_view::npos) {
            return std::nullopt;
        }
    }
    return cut;
}

} // namespace zorvane

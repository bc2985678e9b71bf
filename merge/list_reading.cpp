#include "merge/list_reading.h"

#include <utility>

namespace zorvane::merge {

namespace {

// Length in bytes of the separator starting at `i`, or 0 when none starts there.
std::size_t separatorAt(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    switch (s[i]) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case ',':
    case ';':
        return 1;
    default:
        break;
    }
    if (i + 2 >= s.size()) {
        return 0;
    }
    // U+3000 ideographic space: E3 80 80.
    if (byte(i) == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) {
        return 3;
    }
    // U+FF0C "，" and U+FF1B "；": EF BC 8C and EF BC 9B.
    if (byte(i) == 0xEF && byte(i + 1) == 0xBC && (byte(i + 2) == 0x8C || byte(i + 2) == 0x9B)) {
        return 3;
    }
    return 0;
}

} // namespace

ListReading readList(std::string_view typed) {
    ListReading r;
    r.normalized.reserve(typed.size() + 1);
    std::size_t i = 0;
    const std::size_t n = typed.size();
    while (i < n) {
        if (const std::size_t sep = separatorAt(typed, i); sep > 0) {
            i += sep;
            continue;
        }
        const std::size_t start = i;
        while (i < n && separatorAt(typed, i) == 0) {
            ++i;
        }
        r.normalized.append(typed.substr(start, i - start));
        r.normalized.push_back(' ');
        if (r.count == 0) {
            r.firstLength = static_cast<int>(i - start);
        }
        ++r.count;
    }
    return r;
}

void TypedList::apply(ListReading reading) {
    text_ = std::move(reading.normalized);
    count_ = reading.count;
    if (reading.count > 0) {
        stars_ = reading.firstLength;
    }
}

bool resultActionsAllowed(std::string_view resultText) {
    const std::size_t space = resultText.find(' ');
    if (space == std::string_view::npos || space == 0) {
        return false;
    }
    // Characters, not bytes: UTF-8 continuation bytes do not start a character.
    int characters = 0;
    for (char c : resultText.substr(0, space)) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    return characters <= 5;
}

} // namespace zorvane::merge

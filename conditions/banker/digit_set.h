#pragma once
// Digit sets as the banker conditions read them from condition texts.

#include <string_view>

namespace zorvane {

// Bit d set for every digit character d of `text`; any other character is ignored, so a text no
// builder would write still gives a set.
inline unsigned digitBits(std::string_view text) {
    unsigned bits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            bits |= 1u << (c - '0');
        }
    }
    return bits;
}

} // namespace zorvane

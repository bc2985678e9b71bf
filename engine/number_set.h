#pragma once
// Numbers of one width as a table of flags indexed by their value: the structure behind every
// set operation. Reading a list touches each token once; writing one walks the values in
// ascending order with an odometer, so no number is ever divided or allocated on its own.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// Widths whose numbers index the flag table directly (10^6 flags at most).
constexpr int kMaxIndexedWidth = 6;

namespace detail {

// The value of the Width digits at the start of `word` (bytes in text order, little-endian) when
// they are digits followed by a space, else -1.
template <int Width> inline int swarRecordValue(std::uint64_t word) {
    static_assert(Width >= 2 && Width <= 7);
    static_assert(std::endian::native == std::endian::little);
    constexpr int kBits = Width * 8;
    constexpr std::uint64_t kDigitMask = (std::uint64_t{1} << kBits) - 1;
    if (((word >> kBits) & 0xFF) != ' ') {
        return -1;
    }
    // A byte is a digit when its high nibble is 3 and its low nibble at most 9 (adding 6 to a
    // low nibble above 9 carries into bit 4; nibbles are at most 15, so nothing crosses bytes).
    if ((word & kDigitMask & 0xF0F0F0F0F0F0F0F0ULL) != (kDigitMask & 0x3030303030303030ULL)) {
        return -1;
    }
    const std::uint64_t digits = word & kDigitMask & 0x0F0F0F0F0F0F0F0FULL;
    if (((digits + 0x0606060606060606ULL) & kDigitMask & 0x1010101010101010ULL) != 0) {
        return -1;
    }
    // Leading zero digits in the low bytes, then fold pairs, quads and octets.
    std::uint64_t v = digits << (64 - kBits);
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
    v = (v * 10000 + (v >> 32)) & 0x00000000FFFFFFFFULL;
    return static_cast<int>(v);
}

template <int Width, class Visit> void forEachNumberOfWidth(std::string_view text, Visit& visit) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        // Fastest path: Width digits and a space read as one 8-byte word.
        if constexpr (Width >= 2) {
            if (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, sizeof word);
                if (const int value = swarRecordValue<Width>(word); value >= 0) {
                    visit(value, p);
                    p += Width + 1; // the record and its space
                    continue;
                }
            }
        }
        // Fast path: a well-formed record of exactly Width digits.
        if (end - p >= Width && (end - p == Width || p[Width] == ' ')) {
            unsigned value = 0;
            unsigned bad = 0;
            for (int k = 0; k < Width; ++k) {
                const unsigned d = static_cast<unsigned>(p[k] - '0');
                bad |= d > 9 ? 1u : 0u;
                value = value * 10 + d;
            }
            if (bad == 0) {
                visit(static_cast<int>(value), p);
                p += Width;
                continue;
            }
        }
        // Anything else is skipped whole: never read past the token's end.
        while (p < end && *p != ' ') {
            ++p;
        }
    }
}

} // namespace detail

// Calls `visit(int value, const char* digits)` for every token of `text` (pieces between
// spaces) made of exactly `width` digits, in text order. Other tokens are skipped.
template <class Visit> void forEachNumber(std::string_view text, int width, Visit&& visit) {
    switch (width) {
    case 1:
        detail::forEachNumberOfWidth<1>(text, visit);
        break;
    case 2:
        detail::forEachNumberOfWidth<2>(text, visit);
        break;
    case 3:
        detail::forEachNumberOfWidth<3>(text, visit);
        break;
    case 4:
        detail::forEachNumberOfWidth<4>(text, visit);
        break;
    case 5:
        detail::forEachNumberOfWidth<5>(text, visit);
        break;
    case 6:
        detail::forEachNumberOfWidth<6>(text, visit);
        break;
    default:
        break;
    }
}

class NumberSet {
public:
    using Flags = std::uint8_t;
    static constexpr Flags kIn = 1;
    static constexpr Flags kOther = 2;
    static constexpr Flags kWritten = 4;

    // An empty set of numbers of `width` digits (1 ... 6).
    explicit NumberSet(int width);

    int width() const { return width_; }
    std::size_t capacity() const { return flags_.size(); }

    // Sets `flag` on every number of the list.
    void mark(std::string_view list, Flags flag);
    // Sets `flag` on every number of the width.
    void markAll(Flags flag);
    // Keeps `flag` only where `with` is set too, and clears `with` everywhere.
    void intersect(Flags flag, Flags with);
    // Clears `flag` wherever `with` is set, and clears `with` everywhere.
    void subtract(Flags flag, Flags with);

    Flags& operator[](int value) { return flags_[static_cast<std::size_t>(value)]; }
    Flags operator[](int value) const { return flags_[static_cast<std::size_t>(value)]; }

    std::size_t countWith(Flags wanted, Flags unwanted = 0) const;
    // Every number whose flags include all of `wanted` and none of `unwanted`, ascending, as a
    // number list.
    std::string list(Flags wanted, Flags unwanted = 0) const;

private:
    int width_;
    std::vector<Flags> flags_;
};

} // namespace zorvane

#pragma once
// Numbers of one width as a table of flags indexed by their value: the structure behind every
// set operation. Reading a list touches each token once; writing one walks the values in
// ascending order with an odometer, so no number is ever divided or allocated on its own.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// Widths whose numbers index the flag table directly (10^6 flags at most).
constexpr int kMaxIndexedWidth = 6;

namespace detail {

template <int Width, class Visit> void forEachNumberOfWidth(std::string_view text, Visit& visit) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        if (*p == ' ') {
            ++p;
            continue;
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

#pragma once
// Writing one number as its record: its digits and one space, as one eight-byte move. Shared by
// the whole-text and the streamed forms of a number list.

#include <array>
#include <cstddef>
#include <cstring>

namespace zorvane::detail {

// "00" ... "99": two digits per look-up when a number is written.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes `value` as `Stars` digits and a space into `out`, which has room for eight bytes (the
// bytes past the record are spaces, overwritten by the next record or cut off).
template <int Stars> inline void writeRecord(char* out, unsigned value) {
    char record[8];
    std::memset(record, ' ', sizeof record);
    char* d = record + Stars;
    for (int k = 0; k < Stars / 2; ++k) {
        d -= 2;
        std::memcpy(d, &kDigitPairs[2 * (value % 100)], 2);
        value /= 100;
    }
    if constexpr (Stars % 2 == 1) {
        record[0] = static_cast<char>('0' + value);
    }
    std::memcpy(out, record, sizeof record);
}

} // namespace zorvane::detail

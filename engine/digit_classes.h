#pragma once
// The digit classes of the product: big 5-9 and small 0-4, odd and even, 质 (1 2 3 5 7) and 合
// (0 4 6 8 9), and the 012 route (the digit mod 3). The kinds filter by them and the statistics
// count by them, so all read them here.

namespace zorvane {

constexpr bool isBig(int digit) {
    return digit >= 5;
}
constexpr bool isSmall(int digit) {
    return digit < 5;
}
constexpr bool isOdd(int digit) {
    return (digit & 1) != 0;
}
constexpr bool isEven(int digit) {
    return (digit & 1) == 0;
}
constexpr bool isPrime(int digit) {
    // Bits 1, 2, 3, 5 and 7.
    return ((0xAEU >> digit) & 1U) != 0;
}
constexpr int routeOf(int digit) {
    return digit % 3;
}

} // namespace zorvane

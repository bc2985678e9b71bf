#pragma once
// The digit classes of the product: big 5-9 and small 0-4, odd and even. The 大小 and 单双 kinds
// filter by them and the backtest's statistics count by them, so both read them here.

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

} // namespace zorvane

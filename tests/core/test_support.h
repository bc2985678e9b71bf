#pragma once
// Small helpers shared by the core tests.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::test {

// The numbers of a list, in order.
inline std::vector<std::string> numbersOf(std::string_view list) {
    std::vector<std::string> out;
    std::istringstream in{std::string(list)};
    std::string n;
    while (in >> n) {
        out.push_back(n);
    }
    return out;
}

// How many numbers a well-formed list holds.
inline int sizeOf(std::string_view list) { return static_cast<int>(numbersOf(list).size()); }

// True when `number` is one of the list's numbers.
inline bool holds(std::string_view list, std::string_view number) {
    for (const auto& n : numbersOf(list)) {
        if (n == number) {
            return true;
        }
    }
    return false;
}

} // namespace zorvane::test

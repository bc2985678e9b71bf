#pragma once
// Small helpers shared by the core tests.

#include "engine/condition_reader.h"
#include "engine/star_set.h"

#include <functional>
#include <sstream>
#include <stdexcept>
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
inline int sizeOf(std::string_view list) {
    return static_cast<int>(numbersOf(list).size());
}

// True when `number` is one of the list's numbers.
inline bool holds(std::string_view list, std::string_view number) {
    for (const auto& n : numbersOf(list)) {
        if (n == number) {
            return true;
        }
    }
    return false;
}

// A reader for engine tests: a row's text, after an optional "复式 ", is its own number list.
// Kind 999 cannot be read; a row reading "throw" fails when it is evaluated. `hook`, when set,
// runs inside each row's evaluation first (to hold rows or count them).
class EchoReader final : public ConditionReader {
public:
    std::function<void(const ConditionRecord&)> hook;

    ReadCondition read(const ConditionRecord& record, int stars) const override {
        if (record.kindCode == 999) {
            return ReadCondition::refused("未知的条件类型 999");
        }
        std::string list = record.text;
        if (list.rfind("复式 ", 0) == 0) {
            list = list.substr(std::string("复式 ").size());
        }
        return {[this, record, list, stars] {
                    if (hook) {
                        hook(record);
                    }
                    if (list == "throw") {
                        throw std::bad_alloc();
                    }
                    return starSetOfList(list, stars);
                },
                {}};
    }
};

} // namespace zorvane::test

#pragma once
// What every fuzz target checks of a number list it is given back: whole records of one star
// count, and the count caption the list would be shown with. A failed check aborts, so that
// libFuzzer keeps the input.

#include "engine/number_list.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::fuzz {

[[noreturn]] inline void failed(const char* what, std::string_view detail) {
    std::fprintf(stderr, "invariant broken: %s [%.*s]\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

inline void check(bool holds, const char* what, std::string_view detail = {}) {
    if (!holds) {
        failed(what, detail);
    }
}

// The numbers of `list`, checked to be whole records: `stars` digits and one space each.
inline std::vector<std::string_view> records(std::string_view list, int stars) {
    const std::size_t width = static_cast<std::size_t>(stars) + 1;
    check(list.size() % width == 0, "the list is whole records", list);
    std::vector<std::string_view> numbers;
    for (std::size_t at = 0; at < list.size(); at += width) {
        const std::string_view record = list.substr(at, width);
        check(record.back() == ' ', "each record ends with one space", record);
        for (std::size_t k = 0; k + 1 < width; ++k) {
            check(record[k] >= '0' && record[k] <= '9', "a record holds digits only", record);
        }
        numbers.push_back(record.substr(0, width - 1));
    }
    return numbers;
}

// Whole records, strictly ascending (so no number twice).
inline std::vector<std::string_view> ascendingRecords(std::string_view list, int stars) {
    std::vector<std::string_view> numbers = records(list, stars);
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        check(numbers[i - 1] < numbers[i], "the list is ascending without repeats", list);
    }
    return numbers;
}

// The caption shown under `list` names as many numbers as it holds.
inline void checkCaption(std::string_view list, int stars, std::size_t numbers) {
    const std::string expected = std::to_string(numbers) + "注";
    if (numbers > 0 && isValidStarCount(stars)) {
        check(countCaption(count(list, stars)) == expected, "the count caption is the count");
    }
}

} // namespace zorvane::fuzz

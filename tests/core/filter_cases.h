#pragma once
// Filter cases worked out by hand, shared by the kinds' tests: a row text at a star count, the
// count of its list (or kUnchecked) and numbers it must hold and must not. A test file includes
// this once and instantiates FilterCases with its own tables.

#include "conditions/condition_kinds.h"
#include "engine/condition_record.h"
#include "engine/number_list.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zorvane {
namespace {

using test::holds;
using test::sizeOf;

template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// What run() gives for a text its kind refuses to read.
constexpr const char* kRefused = "refused";

std::string run(int kindCode, int stars, const std::string& text) {
    const ReadCondition read = readCondition(ConditionRecord{text, kindCode, true}, stars);
    return read.readable() ? numberList(read.filter()) : kRefused;
}

constexpr int kUnchecked = -1; // membership alone is checked

struct FilterCase {
    const char* name;
    int kindCode;
    int stars;
    const char* text;
    int count;
    std::vector<const char*> held;
    std::vector<const char*> rejected;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class FilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterCases, CountsAndMembers) {
    const FilterCase& c = GetParam();
    const std::string list = run(c.kindCode, c.stars, c.text);
    if (c.count != kUnchecked) {
        EXPECT_EQ(sizeOf(list), c.count) << c.text;
    }
    EXPECT_EQ(count(list, c.stars), sizeOf(list)) << "a list of " << c.stars << " stars";
    EXPECT_TRUE(sortList(list) == list) << "ascending";
    for (const char* n : c.held) {
        EXPECT_TRUE(holds(list, n)) << c.text << " should hold " << n;
    }
    for (const char* n : c.rejected) {
        EXPECT_FALSE(holds(list, n)) << c.text << " should reject " << n;
    }
}

} // namespace
} // namespace zorvane

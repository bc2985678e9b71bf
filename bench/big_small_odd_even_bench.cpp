// Five-star 大小 and 单双 filters: one case per code path (count options, order patterns,
// extremes, the odd/even counts), each plain and narrowed by positions and values.

#include "conditions/value/big_small_odd_even_filters.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

// bigSmall picks filterBigSmall and the 501 label, otherwise filterOddEven and 601. An empty
// positions or values string leaves the filter unnarrowed by it.
struct Case {
    bool bigSmall;
    const char* option;
    const char* positions;
    const char* values;
};

// Eleven 大小 cases come first, then five 单双. The size 16 must match the list, because a shorter
// list leaves null pointers that the label would then read.
constexpr std::array<Case, 16> kCases = {{
    {true, "大数", "", ""},
    {true, "1大3小", "", "09"},
    {true, "2大1小", "25", "58"},
    {true, "大中小", "", ""},
    {true, "中小大", "", "3"},
    {true, "小大中", "45", "27"},
    {true, "最大值", "", "7"},
    {true, "最小值", "3", "27"},
    {true, "胆最大", "", "59"},
    {true, "胆最小", "2", "15"},
    {true, "胆居中", "", "5"},
    {false, "单数", "", ""},
    {false, "2单1双", "", "13"},
    {false, "1单2双", "14", "246"},
    {false, "3单2双", "25", ""},
    {false, "双数", "", "0"},
}};

void fiveStarFilter(benchmark::State& state) {
    const Case& c = kCases[static_cast<std::size_t>(state.range(0))];
    // The label is built once before the loop, so its string work is not timed.
    std::string label = std::string(c.bigSmall ? "501 " : "601 ") + c.option + " P=" + c.positions +
                        " V=" + c.values;
    state.SetLabel(label);
    for (auto _ : state) {
        zorvane::StarSet list = c.bigSmall
                                    ? zorvane::filterBigSmall(5, c.option, c.positions, c.values)
                                    : zorvane::filterOddEven(5, c.option, c.positions, c.values);
        benchmark::DoNotOptimize(list);
    }
}

// The range follows kCases.size(), so a new case is registered once the array's size is raised.
BENCHMARK(fiveStarFilter)
    ->DenseRange(0, static_cast<int>(kCases.size()) - 1)
    ->Unit(benchmark::kMicrosecond);

} // namespace

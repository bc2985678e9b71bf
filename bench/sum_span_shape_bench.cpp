// Five-star filters of 和值, 合尾, 跨度 and 异形态: each distinct path once over all 100000
// numbers.

#include "conditions/value/sum_span_shape_filters.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One benchmark to register. It holds the filter to time and the three texts passed to it after
// the star count; its name is appended to "five_stars/".
struct BenchCase {
    const char* name;
    zorvane::StarSet (*filter)(int, std::string_view, std::string_view, std::string_view);
    const char* option;
    const char* positions;
    const char* values;
};

// This table alone drives registration: adding a row adds a timed case with no other change.
const BenchCase kCases[] = {
    {"sum/二码和", zorvane::sumFilter, "二码和", "", "9;10;11"},
    {"sum/二码和_one_position", zorvane::sumFilter, "二码和", "3", "9;10;11"},
    {"sum/二码和_two_positions", zorvane::sumFilter, "二码和", "24", "9;10;11"},
    {"sum/最大和", zorvane::sumFilter, "最大和", "", "3;12"},
    {"sum/最小和", zorvane::sumFilter, "最小和", "", "3;12"},
    {"tail/二码合", zorvane::sumTailFilter, "二码合", "", "05"},
    {"tail/二码合_positions", zorvane::sumTailFilter, "二码合", "15", "05"},
    {"tail/最大合", zorvane::sumTailFilter, "最大合", "", "7"},
    {"tail/最小合", zorvane::sumTailFilter, "最小合", "", "2"},
    {"span/二码跨", zorvane::spanFilter, "二码跨", "", "0"},
    {"span/二码跨_positions", zorvane::spanFilter, "二码跨", "2", "0"},
    {"span/最大跨", zorvane::spanFilter, "最大跨", "", "6"},
    {"span/最小跨", zorvane::spanFilter, "最小跨", "", "1"},
    {"shape/W型", zorvane::shapeFilter, "W型", "", ""},
    {"shape/M型", zorvane::shapeFilter, "M型", "", ""},
    {"shape/上山型", zorvane::shapeFilter, "上山型", "", ""},
    {"shape/下山型_values", zorvane::shapeFilter, "下山型", "", "5"},
    {"shape/N型4", zorvane::shapeFilter, "N型4", "", ""},
    {"shape/N型4_values", zorvane::shapeFilter, "N型4", "", "05"},
    {"shape/反N型4_values", zorvane::shapeFilter, "反N型4", "", "05"},
    {"shape/凸型3", zorvane::shapeFilter, "凸型3", "", ""},
    {"shape/凸型3_values", zorvane::shapeFilter, "凸型3", "", "09"},
    {"shape/凹型3_values_positions", zorvane::shapeFilter, "凹型3", "13", "09"},
    {"shape/上山型3_values", zorvane::shapeFilter, "上山型3", "", "5"},
    {"shape/下山型3_values", zorvane::shapeFilter, "下山型3", "", "5"},
};

// Each iteration calls the case's filter with star count 5 and its three texts. Only the last
// iteration's result size reaches the counter.
void runCase(benchmark::State& state, const BenchCase& c) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        zorvane::StarSet list = c.filter(5, c.option, c.positions, c.values);
        bytes = list.size() * 6;
        benchmark::DoNotOptimize(list);
    }
    // The "numbers" counter is the size of the last set, because the byte count is the size times
    // 6, divided back by 6 here.
    state.counters["numbers"] = static_cast<double>(bytes / 6);
}

// Runs during static initialisation, before the benchmark runner starts. The lambda captures c by
// reference, which holds because kCases is a namespace-scope array that lives as long as the
// program.
const bool kRegistered = [] {
    for (const BenchCase& c : kCases) {
        benchmark::RegisterBenchmark((std::string("five_stars/") + c.name).c_str(),
                                     [&c](benchmark::State& state) { runCase(state, c); })
            ->Unit(benchmark::kMicrosecond);
    }
    // The bool only gives the initialiser a value, so that the registration loop runs at start-up.
    return true;
}();

} // namespace

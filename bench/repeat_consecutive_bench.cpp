// The five-star repeat and consecutive filters, one benchmark per distinct path.
#include "conditions/repeat/repeat_filters.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using zorvane::RepeatArgs;

// Builds five-star RepeatArgs from a count code and two digit strings. The strings are moved in,
// so each benchmark case owns its own copy for the whole run.
RepeatArgs fiveStars(int countCode, std::string positions, std::string values) {
    RepeatArgs args;
    args.stars = 5;
    args.countCode = countCode;
    args.positions = std::move(positions);
    args.values = std::move(values);
    return args;
}

// Only the filter call is timed, because the caller builds the args once before the loop.
// DoNotOptimize keeps each returned StarSet from being dropped.
void runFilter(benchmark::State& state, zorvane::StarSet (*filter)(const RepeatArgs&),
               const RepeatArgs& args) {
    for (auto _ : state) {
        zorvane::StarSet list = filter(args);
        benchmark::DoNotOptimize(list);
    }
}

void BM_Repeat(benchmark::State& state, int code, const char* positions, const char* values) {
    runFilter(state, zorvane::repeatFilter, fiveStars(code, positions, values));
}

void BM_Consecutive(benchmark::State& state, int code, const char* positions, const char* values) {
    runFilter(state, zorvane::consecutiveFilter, fiveStars(code, positions, values));
}

// Each capture passes a count code, then positions, then values. The cases below cover zero,
// positive and negative count codes, each with and without positions or values.
BENCHMARK_CAPTURE(BM_Repeat, zero_with_positions, 0, "13", "");
BENCHMARK_CAPTURE(BM_Repeat, pair, 2, "", "");
BENCHMARK_CAPTURE(BM_Repeat, three_and_pair_values, -2, "", "7");
BENCHMARK_CAPTURE(BM_Repeat, three_positions_values, 3, "15", "37");
BENCHMARK_CAPTURE(BM_Repeat, zero_values, 0, "", "3");

BENCHMARK_CAPTURE(BM_Consecutive, zero_with_positions, 0, "24", "");
BENCHMARK_CAPTURE(BM_Consecutive, run_of_three, 3, "", "");
BENCHMARK_CAPTURE(BM_Consecutive, run_values, 4, "", "2");
BENCHMARK_CAPTURE(BM_Consecutive, run_positions_values, 3, "23", "09");
BENCHMARK_CAPTURE(BM_Consecutive, two_runs_of_two, -1, "", "5");
BENCHMARK_CAPTURE(BM_Consecutive, three_and_two, -2, "12", "01");
BENCHMARK_CAPTURE(BM_Consecutive, zero_values, 0, "", "56");

} // namespace

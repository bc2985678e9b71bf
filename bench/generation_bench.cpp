// The run's own overhead: threads, slots and combination, for ten five-star rows whose filter
// does no work of its own. With empty row lists this is the pure overhead; with every row handing
// back the full list it also includes copying and reading 10 × 600 KB of list text.
#include "engine/generation.h"
#include "engine/number_list.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zorvane;

void BM_GenerateTenTrivialFiveStarRows(benchmark::State& state) {
    static const std::string full = fullList(5);
    FilterRegistry registry;
    registry.add(201, 5, [](const FilterArgs&) { return full; });
    std::vector<ConditionRecord> rows(10, ConditionRecord{"复式 ", 201, true});
    for (auto _ : state) {
        benchmark::DoNotOptimize(generate(rows, {5}, registry));
    }
}
BENCHMARK(BM_GenerateTenTrivialFiveStarRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GenerateTenEmptyFiveStarRows(benchmark::State& state) {
    FilterRegistry registry;
    registry.add(201, 5, [](const FilterArgs&) { return std::string(); });
    std::vector<ConditionRecord> rows(10, ConditionRecord{"复式 ", 201, false});
    for (auto _ : state) {
        benchmark::DoNotOptimize(generate(rows, {5}, registry));
    }
}
BENCHMARK(BM_GenerateTenEmptyFiveStarRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

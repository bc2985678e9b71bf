// Five-star banker filters: each of 101, 102, 103 per 出号算法, 201, and 202 per variant on the
// five-chunk engine (its five threads included).

#include "conditions/banker/banker_filters.h"
#include "conditions/banker/positional_filters.h"
#include "conditions/condition_kinds.h"
#include "conditions/kind_codes.h"
#include "engine/condition_record.h"
#include "engine/number_list.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using zorvane::BankerAlgorithm;
using zorvane::PositionVariant;

// Each benchmark's first argument indexes this array, and DenseRange(0, 3) below reaches all four
// entries. Adding an algorithm means raising both the array size and those ranges.
constexpr std::array<BankerAlgorithm, 4> kAlgorithms = {
    BankerAlgorithm::Draw, BankerAlgorithm::PairSum, BankerAlgorithm::PairDifference,
    BankerAlgorithm::PairSpan};
// Kept in the same order as kAlgorithms, so one argument value picks the matching 202 variant.
constexpr std::array<PositionVariant, 4> kVariants = {
    PositionVariant::Plain, PositionVariant::PairSum, PositionVariant::PairDifference,
    PositionVariant::PairSpan};

void BM_Paired101(benchmark::State& state) {
    const BankerAlgorithm a = kAlgorithms[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        // The filter is built inside the loop, so each iteration pays for the whole list, and
        // DoNotOptimize keeps the result from being discarded.
        benchmark::DoNotOptimize(zorvane::pairedBankerFilter(5, a, "13", "579"));
    }
}
BENCHMARK(BM_Paired101)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Counted102(benchmark::State& state) {
    const BankerAlgorithm a = kAlgorithms[static_cast<std::size_t>(state.range(0))];
    const bool weighted = state.range(1) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorvane::countedBankerFilter(5, a, "13", "12", weighted));
    }
}
// Four algorithms times weighted off and on gives eight runs, and range(1) reads the second
// argument.
BENCHMARK(BM_Counted102)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_Alone103(benchmark::State& state) {
    const BankerAlgorithm a = kAlgorithms[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorvane::bankerFilter(5, a, "37"));
    }
}
BENCHMARK(BM_Alone103)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Compound201(benchmark::State& state) {
    for (auto _ : state) {
        // The 201 filter takes no algorithm argument, so this one spec runs once.
        benchmark::DoNotOptimize(zorvane::compoundFilter(5, "0123456789,13579,02468,0123,56789"));
    }
}
BENCHMARK(BM_Compound201)->Unit(benchmark::kMillisecond);

// The five-chunk engine alone, with the hit test read once per call.
void BM_Positional202(benchmark::State& state) {
    const PositionVariant v = kVariants[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorvane::positionalFilter(5, "13,24,,46,57=12", v));
    }
}
// Real time is used because the five chunk threads work off the main thread, whose CPU time alone
// would leave their work out.
BENCHMARK(BM_Positional202)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole row as the star worker runs it: cutting, the full list, the five chunk threads.
void BM_Row202(benchmark::State& state) {
    // The row carries the same positions and value as BM_Positional202. The gap between the two
    // timings is the cost of cutting the row text and the rest of the row's path.
    const zorvane::ConditionRecord row{"两码合定位 13,24,,46,57 = 12", zorvane::kind::kPositionHits,
                                       true};
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorvane::evaluateCondition(row, 5));
    }
}
BENCHMARK(BM_Row202)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

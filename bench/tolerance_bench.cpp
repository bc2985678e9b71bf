// 容错 against the plain run: ten five-star rows of the product's kinds, from row texts to the
// result set, once with 容错 0-2 and once without. The error counts ride on the row sets, so the
// two should cost nearly the same.

#include "conditions/condition_kinds.h"
#include "engine/generation.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace zorvane;

const std::vector<ConditionRecord>& tenFiveStarRows() {
    static const std::vector<ConditionRecord> rows = {
        {"2大3小", 501, true},
        {"3单2双 值 =1,3", 601, true},
        {"二码和 值 =5;9;13", 701, false},
        {"最大跨 值 =3", 901, false},
        {"凸型3", 1001, true},
        {"两码合 13配579", 101, false},
        {"开奖号 12 = 12", 102, true},
        {"定位 1,,3,,5 = 3", 202, false},
        {"两码差定位 ,4,,6, = 2", 202, false},
        {"2连 值 =4", 401, true},
    };
    return rows;
}

// As the window runs: the result, and each row's failures after a 容错 run.
void run(benchmark::State& state, GenerationOptions options) {
    for (auto _ : state) {
        GenerationResult result =
            generate(tenFiveStarRows(), options, conditionKinds(), RowSets::Counted);
        benchmark::DoNotOptimize(result.count);
    }
}

void BM_TenFiveStarRowsPlain(benchmark::State& state) {
    run(state, {5});
}
BENCHMARK(BM_TenFiveStarRowsPlain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenFiveStarRowsTolerance0To2(benchmark::State& state) {
    run(state, {5, false, false, false, {0, 2}});
}
BENCHMARK(BM_TenFiveStarRowsTolerance0To2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The counting alone, on row sets already evaluated.
void BM_CountErrorsOnly(benchmark::State& state) {
    const GenerationResult evaluated =
        generate(tenFiveStarRows(), {5}, conditionKinds(), RowSets::Kept);
    for (auto _ : state) {
        StarSet kept = numbersWithinTolerance(tenFiveStarRows(), evaluated.rowSets, 5, {0, 2});
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_CountErrorsOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

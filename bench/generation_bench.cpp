// Whole generation runs with the product's own filters: from row texts to the final text, as the
// window and the command line run them.

#include "conditions/condition_kinds.h"
#include "engine/generation.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace zorvane;

ConditionRecord row(bool retain, int kind, std::string text) {
    return {std::move(text), kind, retain};
}

// A heavy request of ten rows, one of every sort of kind.
const std::vector<ConditionRecord>& tenHeavyFiveStarRows() {
    static const std::vector<ConditionRecord> rows = {
        row(true, 501, "2大3小"),
        row(true, 601, "3单2双 值 =1,3"),
        row(false, 701, "二码和 值 =5;9;13"),
        row(false, 901, "最大跨 值 =3"),
        row(true, 1001, "凸型3"),
        row(false, 101, "两码合 13配579"),
        row(true, 102, "开奖号 12 = 12"),
        row(false, 202, "定位 1,,3,,5 = 3"),
        row(false, 202, "两码差定位 ,4,,6, = 2"),
        row(true, 401, "2连 值 =4"),
    };
    return rows;
}

void runToText(benchmark::State& state, const std::vector<ConditionRecord>& rows,
               GenerationOptions options) {
    for (auto _ : state) {
        const GenerationResult result = generate(rows, options, conditionKinds());
        std::string text = result.text();
        benchmark::DoNotOptimize(text);
    }
}

void BM_TenHeavyFiveStarRowsToText(benchmark::State& state) {
    GenerationOptions options{5};
    options.complement = true;
    runToText(state, tenHeavyFiveStarRows(), options);
}
BENCHMARK(BM_TenHeavyFiveStarRowsToText)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain full list: one compound row with every digit in every position.
void BM_FullFiveStarListToText(benchmark::State& state) {
    const std::string all = "0123456789";
    runToText(state,
              {row(true, 201, "复式 " + all + "," + all + "," + all + "," + all + "," + all)}, {5});
}
BENCHMARK(BM_FullFiveStarListToText)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two stars: ten rows against one, where the work itself is a hundred numbers.
void BM_TwoStarRows(benchmark::State& state) {
    std::vector<ConditionRecord> rows;
    for (int i = 0; i < state.range(0); ++i) {
        rows.push_back(row(true, 201, "复式 0123456,56789"));
    }
    runToText(state, rows, {2});
}
BENCHMARK(BM_TwoStarRows)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

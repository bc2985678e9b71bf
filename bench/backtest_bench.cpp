// A backtest of ten thousand draws against a plain generation of the same rows: the rows are
// evaluated once and every draw is a look-up, so the backtest should cost at most twice as much.

#include "backtest/backtest.h"
#include "conditions/condition_kinds.h"
#include "engine/generation.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace zorvane;

const std::vector<ConditionRecord>& fiveStarRows() {
    static const std::vector<ConditionRecord> rows = {
        {"2大3小", 501, true}, {"3单2双 值 =1,3", 601, true},    {"二码和 值 =5;9;13", 701, false},
        {"凸型3", 1001, true}, {"定位 1,,3,,5 = 3", 202, false},
    };
    return rows;
}

// Ten thousand draws as a history text would give them, read once outside the timing.
const std::vector<HistoryDraw>& tenThousandDraws() {
    static const std::vector<HistoryDraw> draws = [] {
        std::mt19937 random(20260101);
        std::uniform_int_distribution<int> digit(0, 9);
        std::string text;
        for (int i = 0; i < 10000; ++i) {
            text += std::to_string(2000000 + i) + ' ';
            for (int k = 0; k < 5; ++k) {
                text += static_cast<char>('0' + digit(random));
            }
            text += '\n';
        }
        return readHistory(text, 5).draws;
    }();
    return draws;
}

void BM_Generate(benchmark::State& state) {
    const GenerationOptions options{5, false, false, state.range(0) != 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(generate(fiveStarRows(), options, conditionKinds()));
    }
}
BENCHMARK(BM_Generate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Backtest10000Draws(benchmark::State& state) {
    const GenerationOptions options{5, false, false, state.range(0) != 0};
    const std::vector<HistoryDraw>& draws = tenThousandDraws();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            runBacktest(fiveStarRows(), options, conditionKinds(), draws, DrawPositions::Back));
    }
}
BENCHMARK(BM_Backtest10000Draws)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadHistory10000Lines(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 10000; ++i) {
        text += "第" + std::to_string(2000000 + i) + "期,1,2,3,4,5\r\n";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(readHistory(text, 5));
    }
}
BENCHMARK(BM_ReadHistory10000Lines)->Unit(benchmark::kMillisecond);

} // namespace

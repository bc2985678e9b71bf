// Every statistics table of 50,000 draws: the 定位 and category tables with their chi-square
// tests, and the 走势图 with a screen of rows. Target: at most 20 ms. The first case runs once,
// first in a fresh process (the per-star-count class tables are made then); the others are warm.

#include "stats/draw_figures.h"
#include "stats/trend.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace zorvane;

const std::vector<draws::DrawEntry>& book() {
    static const std::vector<draws::DrawEntry> entries = [] {
        std::mt19937 random(29);
        std::uniform_int_distribution<int> digit(0, 9);
        std::vector<draws::DrawEntry> out;
        for (int i = 0; i < 50000; ++i) {
            std::string number;
            for (int k = 0; k < 5; ++k) {
                number += static_cast<char>('0' + digit(random));
            }
            out.push_back({std::to_string(2000000 + i), number, {}, draws::Source::Imported});
        }
        return out;
    }();
    return entries;
}

void everyTable(benchmark::State& state) {
    const auto& entries = book();
    for (auto _ : state) {
        const auto figures = stats::figuresOf(entries, 5, 0);
        const std::vector<int> numbers = *stats::windowNumbers(entries, 5, 0);
        const stats::Trend trend(numbers, 5);
        const std::vector<std::uint32_t> screen = trend.cells(numbers.size() - 40, 40);
        benchmark::DoNotOptimize(figures);
        benchmark::DoNotOptimize(screen.data());
    }
}

void scrollTrend(benchmark::State& state) {
    const std::vector<int> numbers = *stats::windowNumbers(book(), 5, 0);
    const stats::Trend trend(numbers, 5);
    std::size_t first = 0;
    for (auto _ : state) {
        const std::vector<std::uint32_t> screen = trend.cells(first, 40);
        benchmark::DoNotOptimize(screen.data());
        first = (first + 997) % numbers.size();
    }
}

} // namespace

BENCHMARK(everyTable)
    ->Name("stats_every_table_50000_first")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(everyTable)->Name("stats_every_table_50000_warm")->Unit(benchmark::kMillisecond);
BENCHMARK(scrollTrend)->Name("stats_trend_screen_of_40_rows")->Unit(benchmark::kMicrosecond);

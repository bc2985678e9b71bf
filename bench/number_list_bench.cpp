// Set operations on five-star lists of 100000 numbers, complement and group selection.
#include "engine/number_list.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zorvane;

// Two different 100000-number five-star lists (each number of the second shifted by half the
// range), so the operations do real work.
const std::string& listA() {
    static const std::string a = fullList(5);
    return a;
}
const std::string& listB() {
    // The static is built on first use only, so the timed loops measure just the operation, not
    // the list building.
    static const std::string b = [] {
        std::string s;
        for (int v = 0; v < 100000; ++v) {
            // 7 shares no factor with 100000, so v -> (7v+50000) mod 100000 is a permutation. For
            // example, v=0 gives 50000 and v=1 gives 50007.
            appendNumber(s, (v * 7 + 50000) % 100000, 5);
        }
        return s;
    }();
    return b;
}

void BM_Union(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(unionOf(listA(), listB()));
    }
}
BENCHMARK(BM_Union)->Unit(benchmark::kMillisecond);

void BM_Intersection(benchmark::State& state) {
    // The target is declared outside the loop and passed by reference, so every iteration writes
    // into the same string.
    std::string target;
    for (auto _ : state) {
        intersection(listA(), listB(), target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_Intersection)->Unit(benchmark::kMillisecond);

void BM_Difference(benchmark::State& state) {
    std::string target;
    for (auto _ : state) {
        difference(listB(), listA(), target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_Difference)->Unit(benchmark::kMillisecond);

// Long numbers (seven digits) go through the sorted path: 200000 numbers each, half shared.
const std::string& longA() {
    static const std::string a = [] {
        std::string s;
        for (int v = 0; v < 200000; ++v) {
            // 7919 shares no factor with 10^7, so these 200000 values are distinct. The largest
            // product, about 1.58e9, still fits in int.
            appendNumber(s, (v * 7919 + 11) % 10000000, 7);
        }
        return s;
    }();
    return a;
}
const std::string& longB() {
    static const std::string b = [] {
        std::string s;
        for (int v = 0; v < 200000; ++v) {
            // 199999*104729 is about 2.09e10, which would overflow int, hence long long.
            const long long other = (static_cast<long long>(v) * 104729 + 5) % 10000000;
            // An even v repeats longA's number at the same v, which is what makes half the entries
            // shared. An odd v takes the other sequence; for example, v=1 gives 104734.
            appendNumber(s, v % 2 == 0 ? (v * 7919 + 11) % 10000000 : static_cast<int>(other), 7);
        }
        return s;
    }();
    return b;
}

void BM_IntersectionLongNumbers(benchmark::State& state) {
    std::string target;
    for (auto _ : state) {
        intersection(longA(), longB(), target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_IntersectionLongNumbers)->Unit(benchmark::kMillisecond);

void BM_DifferenceLongNumbers(benchmark::State& state) {
    std::string target;
    for (auto _ : state) {
        difference(longA(), longB(), target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_DifferenceLongNumbers)->Unit(benchmark::kMillisecond);

void BM_ComplementFiveStars(benchmark::State& state) {
    // Only the first 300000 characters of the full list are kept, so the complement has a partial
    // list to fill in.
    const std::string half = listA().substr(0, 300000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(complement(half, 5));
    }
}
BENCHMARK(BM_ComplementFiveStars)->Unit(benchmark::kMillisecond);

void BM_GroupSelectionFullFiveStars(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(groupSelection(listA(), 5));
    }
}
BENCHMARK(BM_GroupSelectionFullFiveStars)->Unit(benchmark::kMillisecond);

void BM_CountFullFiveStars(benchmark::State& state) {
    for (auto _ : state) {
        // The same static list is counted each iteration.
        benchmark::DoNotOptimize(count(listA(), 5));
    }
}
BENCHMARK(BM_CountFullFiveStars)->Unit(benchmark::kMillisecond);

} // namespace

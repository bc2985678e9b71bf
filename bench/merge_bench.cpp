// The merge tool's core: reading a pasted list, merging two five-star lists, 计数 over twenty of
// them, star conversion.

#include "engine/number_list.h"
#include "merge/counting_tool.h"
#include "merge/list_merging.h"
#include "merge/list_reading.h"
#include "merge/star_conversion.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace zorvane;

// 100000 five-star numbers, one per line, in a scrambled order.
std::string pastedFiveStarList() {
    std::string text;
    text.reserve(700000);
    for (int i = 0; i < 100000; ++i) {
        const int value = (i * 7919 + 13) % 100000;
        std::string line = std::to_string(100000 + value).substr(1);
        text += line;
        text += "\r\n";
    }
    return text;
}

void BM_ReadPastedList(benchmark::State& state) {
    const std::string text = pastedFiveStarList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(merge::readList(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadPastedList)->Unit(benchmark::kMillisecond);

void BM_ReadAndMergeFiveStarLists(benchmark::State& state) {
    const std::string typedA = fullList(5);
    const std::string typedB = pastedFiveStarList();
    const auto op = static_cast<merge::MergeOperation>(state.range(0));
    for (auto _ : state) {
        merge::TypedList a;
        merge::TypedList b;
        a.read(typedA);
        b.read(typedB);
        const auto result = merge::mergeLists(op, a, b);
        benchmark::DoNotOptimize(merge::readList(*result).count);
    }
}
BENCHMARK(BM_ReadAndMergeFiveStarLists)
    ->Arg(static_cast<int>(merge::MergeOperation::Intersection))
    ->Arg(static_cast<int>(merge::MergeOperation::Union))
    ->Arg(static_cast<int>(merge::MergeOperation::AMinusB))
    ->Unit(benchmark::kMillisecond);

// 计数 at its largest in the window: twenty lists of 100000 five-star numbers, read once, then
// counted with the result, the counts view and the histogram made.
void BM_CountTwentyFiveStarLists(benchmark::State& state) {
    merge::CountingTool tool;
    while (tool.canAddList()) {
        tool.addList();
    }
    const std::string full = fullList(5);
    const std::string pasted = pastedFiveStarList();
    for (int i = 0; i < tool.lists(); ++i) {
        tool.setList(i, i % 2 == 0 ? full : pasted);
    }
    tool.setFewest(10);
    for (auto _ : state) {
        tool.count();
        benchmark::DoNotOptimize(tool.resultText().size() + tool.countsView().size());
    }
}
BENCHMARK(BM_CountTwentyFiveStarLists)->Unit(benchmark::kMillisecond);

void BM_ConvertThreeToFiveAllGroups(benchmark::State& state) {
    const std::string a = fullList(3); // 1000 three-star numbers
    merge::GroupChoice groups;
    groups.set();
    merge::HitChoice hits;
    hits.set();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            merge::convertList(merge::Conversion::ThreeToFive, a, 3, groups, hits));
    }
}
BENCHMARK(BM_ConvertThreeToFiveAllGroups)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConvertTwoToFiveLongA(benchmark::State& state) {
    // A long list of A: 100 two-star numbers repeated to 600 KB of text.
    std::string a;
    while (a.size() < 600000) {
        a += fullList(2);
    }
    merge::GroupChoice groups;
    groups.set();
    merge::HitChoice hits;
    hits.set(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            merge::convertList(merge::Conversion::TwoToFive, a, 2, groups, hits));
    }
}
BENCHMARK(BM_ConvertTwoToFiveLongA)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

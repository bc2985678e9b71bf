// Writing a result: the whole text built first, against the numbers streamed from the set through
// the one output buffer (to /dev/null, so the write itself costs what a pipe would).

#include "engine/list_writer.h"
#include "engine/star_set.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace zorvane;

void BM_FullFiveStarListAsWholeText(benchmark::State& state) {
    const StarSet all = StarSet::full(5);
    const int fd = ::open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        const std::string text = numberList(all);
        benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
    }
    ::close(fd);
}
BENCHMARK(BM_FullFiveStarListAsWholeText)->Unit(benchmark::kMicrosecond);

void BM_FullFiveStarListStreamed(benchmark::State& state) {
    const StarSet all = StarSet::full(5);
    const int fd = ::open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        ListWriter out = ListWriter::toDescriptor(fd);
        out.numbers(all);
        benchmark::DoNotOptimize(out.flush());
    }
    ::close(fd);
}
BENCHMARK(BM_FullFiveStarListStreamed)->Unit(benchmark::kMicrosecond);

} // namespace

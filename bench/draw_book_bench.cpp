// Loading the draw book: 50,000 entries read from its file, as the window and every draws
// command do on start. Each benchmark also reports its first run in the process (first_ms), the
// load a fresh process pays; run one benchmark alone (--benchmark_filter) for a truly fresh one.

#include "draws/draw_book.h"
#include "files/file_io.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <stdlib.h>
#include <string>
#include <time.h>
#include <unistd.h>

namespace {

using namespace zorvane;

// 50,000 issues of 7 digits, 999 a year from 1970, with dates, a few typed.
draws::Book bigBook() {
    draws::Book book;
    book.entries.reserve(50000);
    for (int i = 0; i < 50000; ++i) {
        char issue[16], number[8], date[16];
        std::snprintf(issue, sizeof issue, "%04d%03d", 1970 + i / 999, i % 999 + 1);
        std::snprintf(number, sizeof number, "%05d", (i * 7919 + 13) % 100000);
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", 1970 + i / 999, i % 999 / 84 + 1,
                      i % 28 + 1);
        book.entries.push_back(
            {issue, number, date, i % 97 == 0 ? draws::Source::Typed : draws::Source::Imported});
    }
    return book;
}

template <class Load> void measure(benchmark::State& state, const Load& load) {
    // Both clocks: on a shared machine the wall clock also counts other programs' turns.
    static double firstMs = -1, firstCpuMs = -1;
    if (firstMs < 0) {
        const auto cpuNow = [] {
            timespec t{};
            ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
        };
        const double cpuStart = cpuNow();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(load());
        firstMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        firstCpuMs = cpuNow() - cpuStart;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(load());
    }
    state.counters["first_ms"] = firstMs;
    state.counters["first_cpu_ms"] = firstCpuMs;
}

void BM_ParseBook50000(benchmark::State& state) {
    static const std::string text = draws::formatBook(bigBook());
    measure(state, [] {
        const files::Result<draws::Book> book = draws::parseBook(text);
        if (!book || book->entries.size() != 50000) {
            std::abort();
        }
        return book->entries.size();
    });
}
BENCHMARK(BM_ParseBook50000)->Unit(benchmark::kMillisecond);

void BM_LoadBookFile50000(benchmark::State& state) {
    static const std::string path = [] {
        char folder[] = "/tmp/zorvane_book_bench_XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            std::abort();
        }
        const std::string file = std::string(folder) + "/draws.txt";
        if (files::writeWholeFile(file, draws::formatBook(bigBook())) != 0) {
            std::abort();
        }
        return file;
    }();
    measure(state, [] {
        const files::Result<draws::Book> book = draws::BookFile(path).load();
        if (!book || book->entries.size() != 50000) {
            std::abort();
        }
        return book->entries.size();
    });
}
BENCHMARK(BM_LoadBookFile50000)->Unit(benchmark::kMillisecond);

} // namespace

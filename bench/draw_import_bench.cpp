// The draw importer on a published history of ten thousand lines in GB18030: a Chinese header,
// then issue, date, draw, 试机号, sales and prizes. The preview and the whole reading should each
// take at most 100 ms of core time. The first benchmarks run once, in a fresh process, before
// anything is warm (the C library loads its GB18030 converter on first use); the others repeat.
//
//   build/bench/draw_import_bench --benchmark_filter=First   # a fresh process's first run alone

#include "draws/draw_import.h"

#include <benchmark/benchmark.h>

#include <iconv.h>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using namespace zorvane;

// Converted with a converter of its own, closed before the timing, so that the first timed run
// still opens the importer's.
std::string toGb18030(const std::string& utf8) {
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("no GB18030 converter");
    }
    std::string out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

const std::string& tenThousandLines() {
    static const std::string bytes = [] {
        std::mt19937 random(20260101);
        std::uniform_int_distribution<int> digit(0, 9);
        std::uniform_int_distribution<int> sales(1000000, 9999999);
        const auto draw = [&] {
            std::string d;
            for (int k = 0; k < 5; ++k) {
                d += static_cast<char>('0' + digit(random));
            }
            return d;
        };
        std::string text = "期号,开奖日期,开奖号码,试机号,销售额（元）,一等奖（注）,备注\r\n";
        for (int i = 0; i < 10000; ++i) {
            const int day = i % 28 + 1, month = i / 28 % 12 + 1, year = 1990 + i / 336;
            text += std::to_string(year) + (i % 336 < 99 ? "0" : "") + (i % 336 < 9 ? "0" : "") +
                    std::to_string(i % 336 + 1) + "," + std::to_string(year) + "-" +
                    (month < 10 ? "0" : "") + std::to_string(month) + "-" + (day < 10 ? "0" : "") +
                    std::to_string(day) + "," + draw() + "," + draw() + "," +
                    std::to_string(sales(random)) + "," + std::to_string(digit(random)) + ",第" +
                    std::to_string(i + 1) + "期开奖\r\n";
        }
        return toGb18030(text);
    }();
    return bytes;
}

void check(const files::Result<draws::ImportReading>& reading) {
    if (!reading || reading->draws.size() != 10000 || !reading->refused.empty()) {
        throw std::runtime_error("the benchmark's history did not read whole");
    }
}

void BM_FirstPreview(benchmark::State& state) {
    const std::string& bytes = tenThousandLines();
    for (auto _ : state) {
        benchmark::DoNotOptimize(draws::previewImport(bytes));
    }
}
BENCHMARK(BM_FirstPreview)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstImport(benchmark::State& state) {
    const std::string& bytes = tenThousandLines();
    for (auto _ : state) {
        const auto reading = draws::readImport(bytes);
        check(reading);
    }
}
BENCHMARK(BM_FirstImport)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Preview10000LinesGb18030(benchmark::State& state) {
    const std::string& bytes = tenThousandLines();
    for (auto _ : state) {
        benchmark::DoNotOptimize(draws::previewImport(bytes));
    }
}
BENCHMARK(BM_Preview10000LinesGb18030)->Unit(benchmark::kMillisecond);

void BM_Import10000LinesGb18030(benchmark::State& state) {
    const std::string& bytes = tenThousandLines();
    for (auto _ : state) {
        const auto reading = draws::readImport(bytes);
        check(reading);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Import10000LinesGb18030)->Unit(benchmark::kMillisecond);

} // namespace

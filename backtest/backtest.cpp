#include "backtest/backtest.h"

#include <cstdio>

namespace zorvane {

std::string percentText(std::size_t part, std::size_t whole) {
    const double rate =
        whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f%%", rate);
    return buffer;
}

std::string BacktestResult::summary() const {
    const std::size_t d = draws.size();
    return "命中 " + std::to_string(hits) + "/" + std::to_string(d) + " 期（" +
           percentText(hits, d) + "），覆盖率 " + std::to_string(coverage) + "/" +
           std::to_string(universe) + "（" + percentText(coverage, universe) + "）";
}

BacktestResult backtest(const SchemeLookup& scheme, const std::vector<HistoryDraw>& draws,
                        DrawPositions positions) {
    BacktestResult result;
    result.coverage = scheme.coverage();
    result.universe = scheme.universe();
    result.rowPasses.assign(scheme.rowCount(), 0);
    result.draws.reserve(draws.size());
    for (const HistoryDraw& draw : draws) {
        DrawOutcome outcome;
        outcome.number = drawNumber(draw.digits, scheme.stars(), positions);
        outcome.hit = scheme.hits(outcome.number);
        result.hits += outcome.hit ? 1 : 0;
        for (std::size_t r = 0; r < scheme.rowCount(); ++r) {
            result.rowPasses[r] += scheme.rowPasses(r, outcome.number) ? 1 : 0;
        }
        result.draws.push_back(outcome);
    }
    return result;
}

BacktestResult runBacktest(const std::vector<ConditionRecord>& rows,
                           const GenerationOptions& options, const ConditionReader& reader,
                           const std::vector<HistoryDraw>& draws, DrawPositions positions) {
    if (const auto problem = positionsProblem(options.stars, positions)) {
        throw DrawError(*problem);
    }
    return backtest(SchemeLookup(rows, generate(rows, options, reader), options), draws, positions);
}

DrawCheck checkDraw(const std::vector<ConditionRecord>& rows, const GenerationOptions& options,
                    const ConditionReader& reader, std::string_view digits,
                    DrawPositions positions) {
    DrawCheck check;
    check.number = drawNumber(withAsciiDigits(digits), options.stars, positions);
    const SchemeLookup scheme(rows, generate(rows, options, reader), options);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        check.rowPasses.push_back(scheme.rowPasses(r, check.number));
    }
    check.hit = scheme.hits(check.number);
    return check;
}

} // namespace zorvane

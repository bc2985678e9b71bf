/*
 * Scores a scheme against a history of draws (runBacktest) or against one typed draw (checkDraw).
 * The scheme is generated once, and each row is scored inside generate()'s per-row callback. The
 * whole result is then scored through SchemeLookup. Draw numbers are computed before generation,
 * so the callback only compares them against each row's set and stores the count under the row's
 * index.
 */
#include "backtest/backtest.h"

#include <cstdio>

namespace zorvane {

// Example: 1 of 3 gives "33.33%"; a whole of 0 gives "0.00%" instead of dividing by zero.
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

BacktestResult runBacktest(const std::vector<ConditionRecord>& rows,
                           const GenerationOptions& options, const ConditionReader& reader,
                           const std::vector<HistoryDraw>& draws, DrawPositions positions) {
    // Checked here as well as in drawNumber, so that an empty history with an unusable positions
    // choice still throws, and before generation starts.
    if (const auto problem = positionsProblem(options.stars, positions)) {
        throw DrawError(*problem);
    }
    BacktestResult result;
    result.draws.reserve(draws.size());
    for (const HistoryDraw& draw : draws) {
        // Every draw becomes its number first, so a bad draw throws here, before generate() runs.
        result.draws.push_back({drawNumber(draw.digits, options.stars, positions), false});
    }
    // Each row counts the draws it passes on the thread that evaluated it, into its own slot.
    result.rowPasses.assign(rows.size(), 0);
    const GenerationResult generated = generate(
        rows, options, reader, RowSets::Dropped, nullptr, [&](std::size_t r, const StarSet& set) {
            // A lookup is built per row and dropped at once, so the row's set need not outlive the
            // callback.
            const RowLookup row(set, rows[r].retain, options.groupSelection);
            std::size_t passes = 0;
            for (const DrawOutcome& draw : result.draws) {
                passes += row.passes(draw.number) ? 1 : 0;
            }
            result.rowPasses[r] = passes;
        });
    const SchemeLookup scheme(generated, options);
    for (DrawOutcome& draw : result.draws) {
        draw.hit = scheme.hits(draw.number);
        result.hits += draw.hit ? 1 : 0;
    }
    result.bets = static_cast<std::size_t>(generated.count);
    result.coverage = scheme.coverage();
    result.universe = scheme.universe();
    return result;
}

DrawCheck checkDraw(const std::vector<ConditionRecord>& rows, const GenerationOptions& options,
                    const ConditionReader& reader, std::string_view digits,
                    DrawPositions positions) {
    DrawCheck check;
    check.number = drawNumber(withAsciiDigits(digits), options.stars, positions);
    // One byte a row: rows visited on several threads write their own slots.
    std::vector<std::uint8_t> passes(rows.size(), 0);
    const GenerationResult generated = generate(
        rows, options, reader, RowSets::Dropped, nullptr, [&](std::size_t r, const StarSet& set) {
            passes[r] =
                RowLookup(set, rows[r].retain, options.groupSelection).passes(check.number) ? 1 : 0;
        });
    // Copied into vector<bool> only after generate() has returned, when no thread writes any more.
    check.rowPasses.assign(passes.begin(), passes.end());
    check.hit = SchemeLookup(generated, options).hits(check.number);
    return check;
}

} // namespace zorvane

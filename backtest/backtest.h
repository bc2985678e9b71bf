#pragma once
// A scheme played over a history of draws: which draws it would have held, how often each row
// let the draw through, and how that compares with what chance alone gives (the result's share
// of all numbers of the star count).

#include "backtest/draw_check.h"
#include "backtest/history_text.h"
#include "engine/condition_reader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zorvane {

struct DrawOutcome {
    int number = 0; // the number the draw stands for
    bool hit = false;
};

struct BacktestResult {
    std::vector<DrawOutcome> draws;     // one per history draw, in order
    std::vector<std::size_t> rowPasses; // per row: the draws it passed
    std::size_t hits = 0;
    std::size_t bets = 0;     // the result's size (注数)
    std::size_t coverage = 0; // S
    std::size_t universe = 0; // T

    // "命中 H/D 期（P%），覆盖率 S/T（Q%）", percentages with two decimals.
    std::string summary() const;
};

// A rate as "P%" with two decimals; "0.00%" when there is nothing to count.
std::string percentText(std::size_t part, std::size_t whole);

// Generates the scheme once and plays it over the draws: each row is played as the run hands
// it over, so no set per row is kept. Throws DrawError for a draw that stands for no number (a
// history read for another star count), before anything runs, and what generate() throws.
BacktestResult runBacktest(const std::vector<ConditionRecord>& rows,
                           const GenerationOptions& options, const ConditionReader& reader,
                           const std::vector<HistoryDraw>& draws, DrawPositions positions);

// One draw checked against a scheme: each row's pass or fail in list order, and the hit.
struct DrawCheck {
    int number = 0;
    std::vector<bool> rowPasses;
    bool hit = false;
};

// Generates the scheme and checks the draw (digits as typed, full-width digits allowed), each row
// as the run hands it over. Throws DrawError for a draw that does not fit, before anything runs,
// and what generate() throws.
DrawCheck checkDraw(const std::vector<ConditionRecord>& rows, const GenerationOptions& options,
                    const ConditionReader& reader, std::string_view digits,
                    DrawPositions positions);

} // namespace zorvane

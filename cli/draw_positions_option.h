#pragma once
// --positions 前|中|后, the option of the commands that read draws.

#include "backtest/draw_check.h"
#include "cli/command.h"

namespace zorvane::cli {

inline constexpr Option kPositionsOption{
    "--positions", "P",
    "which digits of a five-digit draw stand for the number: 前 (first), 中 (middle, three stars "
    "only) or 后 (last, the default)"};

// The --positions choice, 后 when absent. A usage error for another word, or for 中 at a star
// count other than three, whatever the draws. Throws CommandError.
DrawPositions drawPositions(const ParsedArguments& args, int stars);

} // namespace zorvane::cli

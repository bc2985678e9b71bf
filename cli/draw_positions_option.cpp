/*
 * Turns --positions into a DrawPositions value, Back when absent, then checks the choice against
 * the star count, so even the default can end in a usage error.
 */
#include "cli/draw_positions_option.h"

#include "engine/text_excerpt.h"

namespace zorvane::cli {

DrawPositions drawPositions(const ParsedArguments& args, int stars) {
    DrawPositions positions = DrawPositions::Back;
    if (const std::string* given = args.value("--positions")) {
        const auto word = positionsFromWord(*given);
        if (!word) {
            usageError("--positions 只能是 前、中 或 后，不是 '" + textExcerpt(*given) + "'");
        }
        positions = *word;
    }
    if (const auto problem = positionsProblem(stars, positions)) {
        usageError("--positions " + *problem);
    }
    return positions;
}

} // namespace zorvane::cli

/*
 * Runs the check command. It reads the scheme and its options and the draw positions, then
 * evaluates every row against the --draw digits through checkDraw. It prints pass or fail with
 * each row's given text in list order, then hit or miss. A draw that cannot be read is a usage
 * error, and a failed generation goes to refuseFailedRun.
 */
#include "cli/commands.h"
#include "cli/draw_positions_option.h"
#include "cli/run_request.h"

#include "backtest/backtest.h"
#include "conditions/condition_kinds.h"

namespace zorvane::cli {

std::string_view CheckCommand::summary() const {
    return "check one draw against the scheme (开奖核对): a line pass<TAB>ROW or fail<TAB>ROW per "
           "row, in list order, then hit or miss.";
}

std::span<const Option> CheckCommand::options() const {
    static const std::vector<Option> kOptions = withRunOptions({
        {"--draw", "DIGITS", "the draw: as many digits as the star count, or five",
         Option::Use::Required},
        kPositionsOption,
    });
    return kOptions;
}

void CheckCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    const RunRequest request = readRunRequest(args, io.in);
    const DrawPositions positions = drawPositions(args, request.options.stars);
    const std::string* draw = args.value("--draw");
    // --draw is declared Required, but its absence is still checked here. This way the dereference
    // below never meets nullptr.
    if (draw == nullptr) {
        usageError("须给出 --draw 开奖号码");
    }
    DrawCheck check;
    try {
        check = checkDraw(request.rows, request.options, conditionKinds(), *draw, positions);
    } catch (const DrawError& e) {
        usageError(std::string("--draw ") + e.what());
    } catch (const GenerationFailure& e) {
        refuseFailedRun(request, e);
    }
    ListWriter& out = io.out;
    // rowPasses is indexed by row position, and request.given holds each row's text as given, in
    // the same order. So r pairs each verdict with its row.
    for (std::size_t r = 0; r < request.rows.size(); ++r) {
        out.text(check.rowPasses[r] ? "pass\t" : "fail\t");
        out.text(request.given[r]);
        out.character('\n');
    }
    out.text(check.hit ? "hit\n" : "miss\n");
}

} // namespace zorvane::cli

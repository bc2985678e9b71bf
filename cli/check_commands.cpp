// check: one draw against each row and the result; backtest: a history of draws against the
// scheme.

#include "backtest/backtest.h"
#include "cli/commands.h"
#include "cli/run_arguments.h"
#include "engine/text_excerpt.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace zorvane::cli {

namespace {

// The --positions choice, 后 when absent; a usage error for another word or for 中 at a star
// count other than three, whatever the draws.
std::optional<DrawPositions> positionsOf(const RunArguments& run, const std::string& command,
                                         std::ostream& err) {
    // Back is the default when --positions is absent. The star-count check below applies to the
    // default too.
    DrawPositions positions = DrawPositions::Back;
    if (const auto given = run.values.find("--positions"); given != run.values.end()) {
        // An empty result means the word is not one of the three choices. The message quotes only
        // an excerpt of the given text.
        const auto word = positionsFromWord(given->second);
        if (!word) {
            err << "zorvane-cli " << command << ": --positions 只能是 前、中 或 后，不是 '"
                << textExcerpt(given->second) << "'\n";
            return std::nullopt;
        }
        positions = *word;
    }
    // This is checked after the word, so a known word at an unsuitable star count gets its own
    // message. Returning nullopt leaves each caller to exit with kUsageError.
    if (const auto problem = positionsProblem(run.options.stars, positions)) {
        err << "zorvane-cli " << command << ": --positions " << *problem << '\n';
        return std::nullopt;
    }
    return positions;
}

} // namespace

// Each step returns its exit status at once, after writing its message to err: parsing the run
// arguments (which sets status), then settling positions, then reading --draw, then running the
// scheme. So nothing reaches out until the scheme has run.
int runCheck(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
    int status = kSuccess;
    const std::optional<RunArguments> run =
        parseRunArguments(args, "check", {{}, {"--draw", "--positions"}}, in, err, status);
    if (!run) {
        return status;
    }
    const std::optional<DrawPositions> positions = positionsOf(*run, "check", err);
    if (!positions) {
        return kUsageError;
    }
    // The draw is looked up only after positions are settled, so a bad --positions is reported
    // before a missing --draw.
    const auto draw = run->values.find("--draw");
    if (draw == run->values.end()) {
        err << "zorvane-cli check: 须给出 --draw 开奖号码\n";
        return kUsageError;
    }
    int number = 0;
    try {
        // The digits pass through withAsciiDigits before drawNumber turns them into one number at
        // the chosen positions. A DrawError becomes a usage error naming --draw.
        number = drawNumber(withAsciiDigits(draw->second), run->options.stars, *positions);
    } catch (const DrawError& e) {
        err << "zorvane-cli check: --draw " << e.what() << '\n';
        return kUsageError;
    }
    // runScheme writes its own message to err, so an empty result only needs the kRefused status
    // here.
    const std::optional<GenerationResult> result = runScheme(*run, "check", err);
    if (!result) {
        return kRefused;
    }
    // One lookup answers both each row's pass and the overall hit for the same number.
    const SchemeLookup scheme(run->rows, *result, run->options);
    for (std::size_t r = 0; r < run->rows.size(); ++r) {
        out << (scheme.rowPasses(r, number) ? "pass\t" : "fail\t") << run->rowTexts[r] << '\n';
    }
    out << (scheme.hits(number) ? "hit" : "miss") << '\n';
    return finishOutput(out, err);
}

// Follows the same argument steps as check. Then the history is size-checked, read, parsed and
// checked for bad lines or no draws, all before the scheme runs. So a history problem is reported
// without the cost of generation.
int runBacktest(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
    int status = kSuccess;
    const std::optional<RunArguments> run =
        parseRunArguments(args, "backtest", {{}, {"--history", "--positions"}}, in, err, status);
    if (!run) {
        return status;
    }
    const std::optional<DrawPositions> positions = positionsOf(*run, "backtest", err);
    if (!positions) {
        return kUsageError;
    }
    const auto file = run->values.find("--history");
    if (file == run->values.end()) {
        err << "zorvane-cli backtest: 须给出 --history 开奖历史文件\n";
        return kUsageError;
    }
    // A file too large is refused by its size, before a byte is read; standard input or a pipe
    // has no size to ask, so it is measured once read.
    std::error_code sizeError;
    // file_size is asked even for "-", but its result counts only when the path is not "-" and no
    // error was set. A missing file therefore falls through to readInput, which reports it as
    // unreadable. A regular file over kMaxHistoryBytes is refused here from its size alone.
    if (const std::uintmax_t bytes = std::filesystem::file_size(file->second, sizeError);
        file->second != "-" && !sizeError &&
        bytes > static_cast<std::uintmax_t>(kMaxHistoryBytes)) {
        err << "zorvane-cli backtest: "
            << historyTooLarge(file->second, static_cast<std::int64_t>(bytes)) << '\n';
        return kRefused;
    }
    std::string text;
    // One byte past the limit tells a history over it from one exactly at it.
    const auto limit = static_cast<std::size_t>(kMaxHistoryBytes) + 1;
    if (std::string reason; !readInput(file->second, in, text, reason, limit)) {
        err << cannotRead(file->second, reason) << '\n';
        return kUsageError;
    }
    // This catches standard input and pipes, which had no size to ask. It also catches a file that
    // grew between the size check and the read.
    if (text.size() > static_cast<std::size_t>(kMaxHistoryBytes)) {
        err << "zorvane-cli backtest: " << historyTooLarge(file->second) << '\n';
        return kRefused;
    }
    const History history = readHistory(text, run->options.stars);
    // Any unreadable line refuses the whole history, and describeBadLines lists those lines.
    if (!history.bad.empty()) {
        err << "zorvane-cli backtest: " << file->second << " 中有无法读取的行：\n"
            << describeBadLines(history);
        return kRefused;
    }
    // Every line was skipped, so there is nothing to play. The message gives the count of lines
    // read.
    if (history.draws.empty()) {
        err << "zorvane-cli backtest: " << file->second << " 中没有开奖号码（共 " << history.lines
            << " 行，都已跳过）\n";
        return kRefused;
    }
    const std::optional<GenerationResult> result = runScheme(*run, "backtest", err);
    if (!result) {
        return kRefused;
    }
    // backtest returns one entry per draw in history order, so d indexes both lists together.
    const BacktestResult outcome =
        backtest(SchemeLookup(run->rows, *result, run->options), history.draws, *positions);
    for (std::size_t d = 0; d < history.draws.size(); ++d) {
        out << history.draws[d].label << '\t' << history.draws[d].digits << '\t'
            << (outcome.draws[d].hit ? "hit" : "miss") << '\n';
    }
    // The summary gives the hits over the draws played, then the scheme's coverage over its
    // universe.
    out << "summary\t" << outcome.hits << '/' << outcome.draws.size() << '\t' << outcome.coverage
        << '/' << outcome.universe << '\n';
    return finishOutput(out, err);
}

} // namespace zorvane::cli

#include "cli/commands.h"
#include "cli/draw_positions_option.h"
#include "cli/run_request.h"

#include "backtest/backtest.h"

#include "files/file_io.h"

#include <ostream>

namespace zorvane::cli {

std::string_view BacktestCommand::summary() const {
    return "play the scheme over a history of draws (历史回测): a line LABEL<TAB>DRAW<TAB>hit|miss "
           "per draw, then summary<TAB>HITS/DRAWS<TAB>COVERED/ALL.";
}

std::span<const Option> BacktestCommand::options() const {
    static const std::vector<Option> kOptions = withRunOptions({
        {"--history", "FILE",
         "one draw a line, e.g. \"2026001 12345\" or \"2026001,1,2,3,4,5\"; headers and # "
         "comments are skipped, any other bad line is refused; - is stdin",
         Option::Use::Required, true},
        kPositionsOption,
    });
    return kOptions;
}

void BacktestCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    const RunRequest request = readRunRequest(args, io.in);
    const DrawPositions positions = drawPositions(args, request.options.stars);
    const std::string* file = args.value("--history");
    if (file == nullptr) {
        usageError("须给出 --history 开奖历史文件");
    }
    const std::string text = readInput(*file, io.in, files::kHistoryLimit);
    const History history = readHistory(text, request.options.stars);
    if (!history.encodingProblem.empty()) {
        refuse(*file + " " + history.encodingProblem);
    }
    if (!history.bad.empty()) {
        refuse(*file + " 中有无法读取的行：\n" + describeBadLines(history));
    }
    if (history.draws.empty()) {
        refuse(*file + " 中没有开奖号码（共 " + std::to_string(history.lines) + " 行，都已跳过）");
    }
    const GenerationResult result = runScheme(request);
    const BacktestResult outcome =
        backtest(SchemeLookup(request.rows, result, request.options), history.draws, positions);
    for (std::size_t d = 0; d < history.draws.size(); ++d) {
        io.out << history.draws[d].label << '\t' << history.draws[d].digits << '\t'
               << (outcome.draws[d].hit ? "hit" : "miss") << '\n';
    }
    io.out << "summary\t" << outcome.hits << '/' << outcome.draws.size() << '\t' << outcome.coverage
           << '/' << outcome.universe << '\n';
}

} // namespace zorvane::cli

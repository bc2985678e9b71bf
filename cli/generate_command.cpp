/*
 * Runs a scheme for generate: the run request is read from the arguments and input, the scheme is
 * generated, and the result goes out either as its count caption on one line or as the surviving
 * numbers.
 */
#include "cli/commands.h"
#include "cli/run_request.h"

#include <ostream>

namespace zorvane::cli {

std::string_view GenerateCommand::summary() const {
    return "run the conditions and print every number that survives, each followed by a space "
           "(the result of the main window's 组号).";
}

std::span<const Option> GenerateCommand::options() const {
    static const std::vector<Option> kOptions =
        withRunOptions({{"--count", "", "print only the count, as \"N注\""}});
    return kOptions;
}

void GenerateCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    const RunRequest request = readRunRequest(args, io.in);
    const GenerationResult result = runScheme(request);
    // The result is whole before a byte goes out; it streams from the set.
    ListWriter& out = io.out;
    // --count prints only the caption and a newline; the numbers are not written at all.
    if (args.has("--count")) {
        out.text(result.countCaption);
        out.character('\n');
    } else {
        out.numbers(result.numbers);
    }
}

} // namespace zorvane::cli

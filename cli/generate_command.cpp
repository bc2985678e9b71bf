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
    if (args.has("--count")) {
        io.out << result.countCaption << '\n';
    } else {
        io.out << result.text();
    }
}

} // namespace zorvane::cli

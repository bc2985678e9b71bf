#include "cli/commands.h"
#include "cli/run_arguments.h"

#include <ostream>

namespace zorvane::cli {

int runGenerate(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::optional<RunArguments> run =
        parseRunArguments(args, "generate", {{}, {"--count"}}, in, err);
    if (!run) {
        return kUsageError;
    }
    const std::optional<GenerationResult> result = runScheme(*run, "generate", err);
    if (!result) {
        return kRefused;
    }
    if (run->flags.contains("--count")) {
        out << result->countCaption << '\n';
    } else {
        out << result->text();
    }
    out.flush();
    return out ? kSuccess : kRefused;
}

} // namespace zorvane::cli

#pragma once
// The options every run-like command shares: --stars N, --union, --complement, --group,
// --tolerance LO-HI|HI, --scheme FILE, --rows FILE and ROW arguments. A command names its own
// options; everything else is read here into the rows and settings of one run.

#include "cli/commands.h"
#include "engine/condition_record.h"
#include "engine/generation.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zorvane::cli {

// The options a command reads itself.
struct OwnOptions {
    std::vector<std::string> flags;     // e.g. --count
    std::vector<std::string> withValue; // e.g. --draws FILE
};

struct RunRequest {
    GenerationOptions options;
    std::vector<ConditionRecord> rows; // the scheme's rows first, then the command line's
    std::vector<std::string> given;    // each row as given, for messages
    std::map<std::string, std::string>
        own; // the command's own options given: value, or "" for a flag
};

struct RunRequestParse {
    std::optional<RunRequest> request;
    int status = kSuccess; // kUsageError or kRefused when there is no request
    std::string error;     // the message, prefixed with "zorvane-cli COMMAND: "
};

// Reads the arguments. A scheme that is refused gives kRefused; anything else wrong with the
// arguments (a --stars other than the scheme's, a 容错 range outside its limits or with --union)
// gives kUsageError. Rows files named "-" are read from `in`. The rows themselves are read by the
// run, not here.
RunRequestParse parseRunRequest(const std::string& command, const Arguments& args, std::istream& in,
                                const OwnOptions& own = {});

} // namespace zorvane::cli

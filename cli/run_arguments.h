#pragma once
// The arguments every command that runs a scheme shares (see run_request.h), in the form the
// draw-checking commands use them.
// A command's own options are named up front and handed back as given.

#include "cli/commands.h"
#include "cli/run_request.h"
#include "engine/condition_record.h"
#include "engine/generation.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zorvane::cli {

struct RunArguments {
    GenerationOptions options;
    std::vector<ConditionRecord> rows;
    std::vector<std::string> rowTexts; // each row as given, for output and messages
    // The command's own options: values of those that take one, and the flags present.
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
};

// Parses `args` for `command`, with everything run-like commands share (scheme and 容错 too).
// When they cannot be used, writes the message to `err`, sets `status` (kUsageError, or kRefused
// for a refused scheme) and returns nothing.
std::optional<RunArguments> parseRunArguments(const Arguments& args, const std::string& command,
                                              const OwnOptions& own, std::istream& in,
                                              std::ostream& err, int& status);

// Generates the scheme. On failure writes the reason (naming an unreadable row by its number and
// text) to `err` and returns nothing.
std::optional<GenerationResult> runScheme(const RunArguments& run, const std::string& command,
                                          std::ostream& err);

} // namespace zorvane::cli

#pragma once
// What every command that runs a scheme shares: the options --stars N, --scheme FILE,
// --tolerance LO-HI|HI, --rows FILE, --union, --complement, --group and ROW arguments, read into
// the rows and settings of one run.

#include "cli/command.h"
#include "engine/condition_record.h"
#include "engine/generation.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace zorvane::cli {

// The run options with a command's own: these first, then `own`, then the ROW arguments.
std::vector<Option> withRunOptions(std::initializer_list<Option> own);

struct RunRequest {
    GenerationOptions options;
    std::vector<ConditionRecord> rows; // the scheme's rows first, then the command line's
    std::vector<std::string> given;    // each row as given, for output and messages
    // Where each row came from, for messages: "第2行" (its place in the list), or
    // "FILE 第4行" (the line of the rows file that holds it).
    std::vector<std::string> places;
};

// Reads the run options of `args`. A scheme that is refused is refused (kRefused); anything else
// wrong (a --stars other than the scheme's, a 容错 range outside its limits or with --union, a
// malformed row) is a usage error. Rows files named "-" are read from `in`. The rows themselves
// are read by the run, not here. Throws CommandError.
RunRequest readRunRequest(const ParsedArguments& args, const StandardInput& in);

// Refuses a run of the request that failed: a row its kind cannot read is named by its place and
// text; any other failure gives its reason. Throws CommandError.
[[noreturn]] void refuseFailedRun(const RunRequest& request, const GenerationFailure& failure);

// Runs the request, keeping only its result. Throws CommandError, through refuseFailedRun().
GenerationResult runScheme(const RunRequest& request);

} // namespace zorvane::cli

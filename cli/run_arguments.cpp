/*
 * Serves the draw-checking commands. parseRunArguments moves a parsed RunRequest into
 * RunArguments, sorting the command's own options into flags and values. runScheme generates the
 * scheme and turns either of its two failure exceptions into a message on err and an empty result.
 */
#include "cli/run_arguments.h"
#include "engine/text_excerpt.h"

#include "cli/run_request.h"
#include "conditions/condition_kinds.h"

#include <algorithm>
#include <ostream>

namespace zorvane::cli {

std::optional<RunArguments> parseRunArguments(const Arguments& args, const std::string& command,
                                              const OwnOptions& own, std::istream& in,
                                              std::ostream& err, int& status) {
    RunRequestParse parsed = parseRunRequest(command, args, in, own);
    if (!parsed.request) {
        err << parsed.error << '\n';
        status = parsed.status;
        return std::nullopt;
    }
    RunRequest& request = *parsed.request;
    RunArguments run;
    run.options = request.options;
    run.rows = std::move(request.rows);
    run.rowTexts = std::move(request.given);
    // A name listed in own.flags goes into the set and its value is dropped. Other names go to the
    // map, where emplace keeps the first value if a name comes twice.
    for (auto& [name, value] : request.own) {
        if (std::find(own.flags.begin(), own.flags.end(), name) != own.flags.end()) {
            run.flags.insert(name);
        } else {
            run.values.emplace(name, value);
        }
    }
    status = kSuccess;
    return run;
}

std::optional<GenerationResult> runScheme(const RunArguments& run, const std::string& command,
                                          std::ostream& err) {
    try {
        return generate(run.rows, run.options, conditionKinds());
    } catch (const UnreadableCondition& e) {
        // e.row() counts from 0, so the message shows it plus one, with an excerpt of that row's
        // text.
        err << "zorvane-cli " << command << ": 第" << e.row() + 1 << "行 "
            << textExcerpt(run.rowTexts[e.row()]) << "：" << e.reason() << '\n';
    } catch (const GenerationFailure& e) {
        err << "zorvane-cli " << command << ": " << e.what() << '\n';
    }
    return std::nullopt;
}

} // namespace zorvane::cli

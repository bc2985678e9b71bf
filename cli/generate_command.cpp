#include "cli/commands.h"
#include "engine/text_excerpt.h"

#include "conditions/condition_kinds.h"
#include "engine/generation.h"
#include "engine/number_list.h"

#include "cli/run_request.h"

#include <ostream>

namespace zorvane::cli {

int runGenerate(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
    RunRequestParse parsed = parseRunRequest("generate", args, in, {{"--count"}, {}});
    if (!parsed.request) {
        err << parsed.error << '\n';
        return parsed.status;
    }
    RunRequest& request = *parsed.request;
    const bool countOnly = request.own.contains("--count");
    GenerationResult result;
    try {
        result = generate(std::move(request.rows), request.options, conditionKinds());
    } catch (const UnreadableCondition& e) {
        err << "zorvane-cli generate: 第" << e.row() + 1 << "行 "
            << textExcerpt(request.given[e.row()]) << "：" << e.reason() << '\n';
        return kRefused;
    } catch (const GenerationFailure& e) {
        err << "zorvane-cli generate: " << e.what() << '\n';
        return kRefused;
    }
    if (countOnly) {
        out << result.countCaption << '\n';
    } else {
        out << result.text();
    }
    return finishOutput(out, err);
}

} // namespace zorvane::cli

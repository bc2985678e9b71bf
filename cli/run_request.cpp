#include "cli/run_request.h"
#include "engine/text_excerpt.h"

#include "conditions/condition_kinds.h"
#include "engine/number_list.h"
#include "scheme/scheme_file.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace zorvane::cli {

namespace {

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

bool among(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

RunRequestParse parseRunRequest(const std::string& command, const Arguments& args, std::istream& in,
                                const OwnOptions& own) {
    const std::string prefix = "zorvane-cli " + command + ": ";
    auto usage = [&](const std::string& what) {
        return RunRequestParse{std::nullopt, kUsageError, prefix + what};
    };
    RunRequest request;
    std::optional<int> stars;
    std::optional<ToleranceRange> tolerance;
    std::optional<std::string> schemeFile;
    bool unionGiven = false;
    bool complementGiven = false;
    bool groupGiven = false;
    std::vector<ConditionRecord> argumentRows;
    std::vector<std::string> rowFiles;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool needsValue = a == "--stars" || a == "--rows" || a == "--scheme" ||
                                a == "--tolerance" || among(own.withValue, a);
        if (needsValue && i + 1 >= args.size()) {
            return usage(a + " 后面缺少取值");
        }
        if (a == "--stars") {
            const std::string& value = args[++i];
            stars = parseInt(value);
            if (!stars || !isValidStarCount(*stars)) {
                return usage("--stars 只能是 2 到 5，不是 '" + value + "'");
            }
        } else if (a == "--rows") {
            rowFiles.push_back(args[++i]);
        } else if (a == "--scheme") {
            if (schemeFile) {
                return usage("--scheme 只能给一次");
            }
            schemeFile = args[++i];
        } else if (a == "--tolerance") {
            const std::string& value = args[++i];
            tolerance = parseToleranceRange(value);
            if (!tolerance || tolerance->low > tolerance->high) {
                return usage("--tolerance 应为 LO-HI 或 HI，且 0 <= LO <= HI，不是 '" + value +
                             "'");
            }
        } else if (a == "--union") {
            unionGiven = true;
        } else if (a == "--complement") {
            complementGiven = true;
        } else if (a == "--group") {
            groupGiven = true;
        } else if (among(own.withValue, a)) {
            request.own[a] = args[++i];
        } else if (among(own.flags, a)) {
            request.own[a] = "";
        } else if (a.starts_with("--")) {
            return usage(command + " 没有选项 '" + a + "'");
        } else if (auto row = parseRowForm(a)) {
            argumentRows.push_back(std::move(*row));
        } else {
            return usage("条件行格式不对：'" + textExcerpt(a) +
                         "'（应为 keep:种类:文本 或 drop:种类:文本）");
        }
    }
    if (schemeFile) {
        SchemeReading reading = readSchemeFile(*schemeFile, conditionKinds());
        if (!reading.scheme) {
            return {std::nullopt, kRefused, prefix + "方案 " + *schemeFile + "：" + reading.error};
        }
        if (stars && *stars != reading.scheme->options.stars) {
            return usage("--stars " + std::to_string(*stars) + " 与方案的 " +
                         std::to_string(reading.scheme->options.stars) + " 星不同");
        }
        request.options = reading.scheme->options;
        request.rows = std::move(reading.scheme->rows);
    } else if (!stars) {
        return usage("缺少 --stars N");
    } else {
        request.options.stars = *stars;
    }
    request.options.unionOfRetained |= unionGiven;
    request.options.complement |= complementGiven;
    request.options.groupSelection |= groupGiven;
    if (tolerance) {
        request.options.tolerance = *tolerance;
    }
    if (std::count(rowFiles.begin(), rowFiles.end(), "-") > 1) {
        return usage(stdinTwice());
    }
    request.rows.insert(request.rows.end(), std::make_move_iterator(argumentRows.begin()),
                        std::make_move_iterator(argumentRows.end()));
    for (const std::string& file : rowFiles) {
        std::string contents;
        if (std::string reason; !readInput(file, in, contents, reason)) {
            return usage(cannotRead(file, reason));
        }
        std::istringstream lines(contents);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (line.empty()) {
                continue;
            }
            auto row = parseRowForm(line);
            if (!row) {
                return usage("条件行格式不对：'" + textExcerpt(line) + "'（" + file + "）");
            }
            request.rows.push_back(std::move(*row));
        }
    }
    if (const std::string problem = optionsProblem(request.options, request.rows.size());
        !problem.empty()) {
        return usage(problem);
    }
    request.given.reserve(request.rows.size());
    for (const ConditionRecord& row : request.rows) {
        request.given.push_back(rowForm(row));
    }
    return {std::move(request), kSuccess, {}};
}

} // namespace zorvane::cli

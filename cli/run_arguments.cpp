#include "cli/run_arguments.h"

#include "conditions/condition_cutting.h"
#include "engine/number_list.h"

#include <algorithm>
#include <charconv>
#include <ostream>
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

// keep:KIND:TEXT or drop:KIND:TEXT; TEXT is everything after the second colon.
std::optional<ConditionRecord> parseRow(std::string_view row) {
    const std::size_t c1 = row.find(':');
    if (c1 == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t c2 = row.find(':', c1 + 1);
    if (c2 == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view mode = row.substr(0, c1);
    if (mode != "keep" && mode != "drop") {
        return std::nullopt;
    }
    const std::optional<int> kindCode = parseInt(row.substr(c1 + 1, c2 - c1 - 1));
    if (!kindCode) {
        return std::nullopt;
    }
    return ConditionRecord{std::string(row.substr(c2 + 1)), *kindCode, mode == "keep"};
}

bool among(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::optional<RunArguments> parseRunArguments(const Arguments& args, const std::string& command,
                                              const OwnOptions& own, std::istream& in,
                                              std::ostream& err) {
    const std::string prefix = "zorvane-cli " + command + ": ";
    RunArguments run;
    bool starsGiven = false;
    std::vector<std::string> rowFiles;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue = a == "--stars" || a == "--rows" || among(own.withValue, a);
        if (takesValue) {
            if (i + 1 >= args.size()) {
                err << prefix << a << " needs a value\n";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (a == "--rows") {
                rowFiles.push_back(value);
            } else if (a == "--stars") {
                const std::optional<int> stars = parseInt(value);
                if (!stars || !isValidStarCount(*stars)) {
                    err << prefix << "--stars must be 2 to 5, not '" << value << "'\n";
                    return std::nullopt;
                }
                run.options.stars = *stars;
                starsGiven = true;
            } else {
                run.values[a] = value;
            }
        } else if (a == "--union") {
            run.options.unionOfRetained = true;
        } else if (a == "--complement") {
            run.options.complement = true;
        } else if (a == "--group") {
            run.options.groupSelection = true;
        } else if (among(own.flags, a)) {
            run.flags.insert(a);
        } else if (a.starts_with("--")) {
            err << prefix << "unknown option '" << a << "'\n";
            return std::nullopt;
        } else if (auto row = parseRow(a)) {
            run.rows.push_back(std::move(*row));
            run.rowTexts.push_back(a);
        } else {
            err << prefix << "malformed row '" << a
                << "' (expected keep:KIND:TEXT or drop:KIND:TEXT)\n";
            return std::nullopt;
        }
    }
    if (!starsGiven) {
        err << prefix << "--stars N is required\n";
        return std::nullopt;
    }
    for (const std::string& file : rowFiles) {
        std::string contents;
        if (!readInput(file, in, contents)) {
            err << prefix << "cannot read rows file '" << file << "'\n";
            return std::nullopt;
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
            auto row = parseRow(line);
            if (!row) {
                err << prefix << "malformed row '" << line << "' in '" << file << "'\n";
                return std::nullopt;
            }
            run.rows.push_back(std::move(*row));
            run.rowTexts.push_back(line);
        }
    }
    return run;
}

std::optional<GenerationResult> runScheme(const RunArguments& run, const std::string& command,
                                          std::ostream& err) {
    try {
        return generate(run.rows, run.options, conditionKinds());
    } catch (const UnreadableCondition& e) {
        err << "zorvane-cli " << command << ": 第" << e.row() + 1 << "行 " << run.rowTexts[e.row()]
            << "：" << e.reason() << '\n';
    } catch (const GenerationFailure& e) {
        err << "zorvane-cli " << command << ": " << e.what() << '\n';
    }
    return std::nullopt;
}

} // namespace zorvane::cli

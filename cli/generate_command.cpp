#include "cli/commands.h"

#include "conditions/condition_cutting.h"
#include "engine/generation.h"
#include "engine/number_list.h"

#include <charconv>
#include <istream>
#include <optional>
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

// The row as the command line writes it.
std::string rowForm(const ConditionRecord& row) {
    return (row.retain ? "keep:" : "drop:") + std::to_string(row.kindCode) + ":" + row.text;
}

} // namespace

int runGenerate(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
    GenerationOptions options;
    bool starsGiven = false;
    bool countOnly = false;
    std::vector<ConditionRecord> rows;
    std::vector<std::string> rowFiles;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--stars" || a == "--rows") {
            if (i + 1 >= args.size()) {
                err << "zorvane-cli generate: " << a << " needs a value\n";
                return kUsageError;
            }
            const std::string& value = args[++i];
            if (a == "--rows") {
                rowFiles.push_back(value);
                continue;
            }
            const std::optional<int> stars = parseInt(value);
            if (!stars || !isValidStarCount(*stars)) {
                err << "zorvane-cli generate: --stars must be 2 to 5, not '" << value << "'\n";
                return kUsageError;
            }
            options.stars = *stars;
            starsGiven = true;
        } else if (a == "--union") {
            options.unionOfRetained = true;
        } else if (a == "--complement") {
            options.complement = true;
        } else if (a == "--group") {
            options.groupSelection = true;
        } else if (a == "--count") {
            countOnly = true;
        } else if (a.starts_with("--")) {
            err << "zorvane-cli generate: unknown option '" << a << "'\n";
            return kUsageError;
        } else if (auto row = parseRow(a)) {
            rows.push_back(std::move(*row));
        } else {
            err << "zorvane-cli generate: malformed row '" << a
                << "' (expected keep:KIND:TEXT or drop:KIND:TEXT)\n";
            return kUsageError;
        }
    }
    if (!starsGiven) {
        err << "zorvane-cli generate: --stars N is required\n";
        return kUsageError;
    }
    for (const std::string& file : rowFiles) {
        std::string contents;
        if (!readInput(file, in, contents)) {
            err << "zorvane-cli generate: cannot read rows file '" << file << "'\n";
            return kUsageError;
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
                err << "zorvane-cli generate: malformed row '" << line << "' in '" << file << "'\n";
                return kUsageError;
            }
            rows.push_back(std::move(*row));
        }
    }
    std::vector<std::string> given; // each row as given, for messages
    given.reserve(rows.size());
    for (const ConditionRecord& row : rows) {
        given.push_back(rowForm(row));
    }
    GenerationResult result;
    try {
        result = generate(std::move(rows), options, conditionKinds());
    } catch (const UnreadableCondition& e) {
        err << "zorvane-cli generate: 第" << e.row() + 1 << "行 " << given[e.row()] << "："
            << e.reason() << '\n';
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
    out.flush();
    return out ? kSuccess : kRefused;
}

} // namespace zorvane::cli

#include "cli/commands.h"

#include "engine/generation.h"
#include "engine/number_list.h"

#include <algorithm>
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
                err << a << " 后面缺少取值\n";
                return kUsageError;
            }
            const std::string& value = args[++i];
            if (a == "--rows") {
                rowFiles.push_back(value);
                continue;
            }
            const std::optional<int> stars = parseInt(value);
            if (!stars || !isValidStarCount(*stars)) {
                err << "--stars 只能是 2 到 5，不是 '" << value << "'\n";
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
            err << "generate 没有选项 '" << a << "'\n";
            return kUsageError;
        } else if (auto row = parseRow(a)) {
            rows.push_back(std::move(*row));
        } else {
            err << "条件行格式不对：'" << a << "'（应为 keep:种类:文本 或 drop:种类:文本）\n";
            return kUsageError;
        }
    }
    if (!starsGiven) {
        err << "缺少 --stars N\n";
        return kUsageError;
    }
    if (std::count(rowFiles.begin(), rowFiles.end(), "-") > 1) {
        err << stdinTwice() << '\n';
        return kUsageError;
    }
    for (const std::string& file : rowFiles) {
        std::string contents;
        if (std::string reason; !readInput(file, in, contents, reason)) {
            err << cannotRead(file, reason) << '\n';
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
                err << "条件行格式不对：'" << line << "'（" << file << "）\n";
                return kUsageError;
            }
            rows.push_back(std::move(*row));
        }
    }
    const GenerationResult result = generate(std::move(rows), options);
    if (countOnly) {
        out << result.countCaption << '\n';
    } else {
        out << result.text;
    }
    return finishOutput(out, err);
}

} // namespace zorvane::cli

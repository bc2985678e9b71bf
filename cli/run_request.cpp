/*
 * Gathers the options that every scheme-running command shares into one RunRequest, then runs it.
 * readRunRequest reads --stars and --tolerance first, then the ROW arguments, an optional scheme
 * file and finally the --rows files. The rows end up in that order: scheme rows, then ROW
 * arguments, then rows-file lines, with places and given kept index for index beside them. Any bad
 * input ends the reading through usageError or refuse, so a request that is returned has passed
 * optionsProblem. runScheme hands the request to generate and turns a GenerationFailure into a
 * refusal that can name the failing row.
 */
#include "cli/run_request.h"

#include "conditions/condition_kinds.h"
#include "engine/number_list.h"
#include "engine/text_excerpt.h"
#include "files/file_io.h"
#include "scheme/scheme_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

namespace zorvane::cli {

namespace {

using Use = Option::Use;

// The shared options in help order. --stars is marked required although a scheme file may supply
// the count instead; readRunRequest makes that check itself.
constexpr std::array kRunOptions = {
    Option{"--stars", "N", "star count of the numbers, 2 to 5 (required unless --scheme gives it)",
           Use::Required},
    Option{"--scheme", "FILE", "a scheme file: its star count, settings and rows come first"},
    Option{"--tolerance", "R",
           "容错: keep numbers that fail LO to HI of the rows (R is LO-HI or HI)"},
    Option{"--rows", "FILE", "read rows from FILE, one per line; - reads standard input",
           Use::Repeatable, true},
    Option{"--union", "", "unite the kept conditions instead of intersecting them (并集出号)"},
    Option{"--complement", "", "print the numbers the conditions leave out (反集)"},
    Option{"--group", "", "keep one number per set of digits (组选)"},
};

// Accepts only a whole decimal int: "3" gives 3, while "3x", "" and a value beyond int all fail.
// from_chars already fails on empty text, so the empty test only restates that.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Reads one condition row or ends with a usage error. With no `where`, the message shows the
// expected keep/drop form; otherwise it shows the row's place.
ConditionRecord rowOf(const std::string& text, const std::string& where) {
    auto row = parseRowForm(text);
    if (!row) {
        usageError(
            "条件行格式不对：'" + textExcerpt(text) +
            (where.empty() ? "'（应为 keep:种类:文本 或 drop:种类:文本）" : "'（" + where + "）"));
    }
    return std::move(*row);
}

// The plain arguments: condition rows, with every kind code the kinds' list knows.
Option rowArguments() {
    // Built once, on the first call, from the kind codes known at that time, so every later help
    // text lists the same codes.
    static const std::string help = [] {
        std::string text = "a condition row: keep:KIND:TEXT (保留) or drop:KIND:TEXT (排除), where "
                           "TEXT is the condition text and KIND its kind code:";
        for (const int code : knownKindCodes()) {
            text += ' ' + std::to_string(code);
        }
        return text;
    }();
    return Option{"ROW", "", help, Use::Repeatable};
}

} // namespace

// Copies the shared options, appends the command's own, and puts the ROW argument last.
std::vector<Option> withRunOptions(std::initializer_list<Option> own) {
    std::vector<Option> options(kRunOptions.begin(), kRunOptions.end());
    options.insert(options.end(), own.begin(), own.end());
    options.push_back(rowArguments());
    return options;
}

RunRequest readRunRequest(const ParsedArguments& args, const StandardInput& in) {
    RunRequest request;
    std::optional<int> stars;
    // Checked before any scheme is read, so a bad --stars is reported even when --scheme is also
    // given.
    if (const std::string* value = args.value("--stars")) {
        stars = parseInt(*value);
        if (!stars || !isValidStarCount(*stars)) {
            usageError("--stars 只能是 2 到 5，不是 '" + *value + "'");
        }
    }
    std::optional<ToleranceRange> tolerance;
    if (const std::string* value = args.value("--tolerance")) {
        tolerance = parseToleranceRange(*value);
        // A range whose low end exceeds its high end, such as 5-2, is stopped here. Limits that
        // depend on the rows are left to optionsProblem.
        if (!tolerance || tolerance->low > tolerance->high) {
            usageError("--tolerance 应为 LO-HI 或 HI，且 0 <= LO <= HI，不是 '" + *value + "'");
        }
    }
    std::vector<ConditionRecord> argumentRows;
    for (const std::string& text : args.plain()) {
        argumentRows.push_back(rowOf(text, {}));
    }
    if (const std::string* schemeFile = args.value("--scheme")) {
        SchemeReading reading = readSchemeFile(*schemeFile, conditionKinds());
        if (!reading.ok()) {
            // A file that cannot be read is a usage error, as every other input's; a scheme
            // whose contents are refused, a refusal.
            const std::string message = "方案 " + *schemeFile + "：" + reading.reason();
            // Error 0 (the contents were refused) and EFBIG (file too large) become refusals. Any
            // other errno, such as that of a missing file, is a usage error.
            if (reading.error() != 0 && reading.error() != EFBIG) {
                usageError(message);
            }
            refuse(message);
        }
        // A --stars that repeats the scheme's count is accepted; only a different count is an
        // error.
        if (stars && *stars != reading->options.stars) {
            usageError("--stars " + std::to_string(*stars) + " 与方案的 " +
                       std::to_string(reading->options.stars) + " 星不同");
        }
        request.options = reading->options;
        request.rows = std::move(reading->rows);
    } else if (!stars) {
        usageError("缺少 --stars N");
    } else {
        request.options.stars = *stars;
    }
    // OR-ing keeps any flag the scheme set, so the command line can turn these on but never off.
    request.options.unionOfRetained |= args.has("--union");
    request.options.complement |= args.has("--complement");
    request.options.groupSelection |= args.has("--group");
    // A --tolerance given on the command line replaces the scheme's.
    if (tolerance) {
        request.options.tolerance = *tolerance;
    }
    request.rows.insert(request.rows.end(), std::make_move_iterator(argumentRows.begin()),
                        std::make_move_iterator(argumentRows.end()));
    // Rows are named by their place in the list, those of a rows file by the file's own line.
    for (std::size_t r = 0; r < request.rows.size(); ++r) {
        // Only the rows present so far get list places. For example, two scheme rows and one ROW
        // argument give 第1行, 第2行 and 第3行.
        request.places.push_back("第" + std::to_string(r + 1) + "行");
    }
    for (const std::string& file : args.values("--rows")) {
        // The trailing space separates the file name from 第N行; standard input is labelled without
        // one.
        const std::string source = file == "-" ? std::string("标准输入") : file + " ";
        const std::string contents = readInput(file, in, files::kRowsLimit);
        std::string_view rest = contents;
        // number counts every line, blank ones included, so a place matches the line in the file
        // even though blank lines are skipped.
        for (std::size_t number = 1; !rest.empty(); ++number) {
            const std::size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            // The last line may lack a newline; then the whole rest is consumed and the loop ends.
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            // Strips a trailing CR so that files with CRLF endings read the same as files with LF
            // endings.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (!line.empty()) {
                const std::string place = source + "第" + std::to_string(number) + "行";
                request.rows.push_back(rowOf(std::string(line), place));
                request.places.push_back(place);
            }
        }
    }
    // Checked only here, after every source of rows is in, because the check takes the final row
    // count.
    if (const std::string problem = optionsProblem(request.options, request.rows.size());
        !problem.empty()) {
        usageError(problem);
    }
    // given, places and rows share indexes; refuseFailedRun looks up a failing row's place and
    // text by that index.
    request.given.reserve(request.rows.size());
    for (const ConditionRecord& row : request.rows) {
        request.given.push_back(rowForm(row));
    }
    return request;
}

void refuseFailedRun(const RunRequest& request, const GenerationFailure& failure) {
    // An unreadable condition carries its row index, which is used to name the row by its place
    // and by its text as given.
    if (const auto* unreadable = dynamic_cast<const UnreadableCondition*>(&failure)) {
        const std::size_t row = unreadable->row();
        refuse(request.places[row] + " " + textExcerpt(request.given[row]) + "：" +
               unreadable->reason());
    }
    refuse(failure.what());
}

GenerationResult runScheme(const RunRequest& request) {
    try {
        // On success the result is returned. A GenerationFailure never returns, because
        // refuseFailedRun always throws.
        return generate(request.rows, request.options, conditionKinds(), RowSets::Dropped);
    } catch (const GenerationFailure& e) {
        refuseFailedRun(request, e);
    }
}

} // namespace zorvane::cli

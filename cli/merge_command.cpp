/*
 * The merge command, where --op picks either a set operation on exactly two lists or count, which
 * tallies how many of several lists hold each number. Count mode checks the number of files and
 * the --min/--max bounds before reading anything. It then feeds the files one by one to a
 * merge::ListCounter and prints either each number with its tally or the numbers whose tally lies
 * within the bounds. The set operations reject the count-only options, look the name up in
 * kOperations, read both files and refuse when merge::mergeLists gives no result.
 */
#include "cli/commands.h"
#include "cli/list_input.h"

#include "merge/list_counting.h"
#include "merge/list_merging.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>

namespace zorvane::cli {

namespace {

using merge::MergeOperation;

struct OperationName {
    std::string_view name;
    MergeOperation op;
};
constexpr std::array<OperationName, 4> kOperations = {{
    {"intersection", MergeOperation::Intersection},
    {"union", MergeOperation::Union},
    {"a-minus-b", MergeOperation::AMinusB},
    {"b-minus-a", MergeOperation::BMinusA},
}};
// 计数 (出现次数): how many of the lists hold each number.
constexpr std::string_view kCountName = "count";

constexpr std::array kOptions = {
    Option{"--op", "OP", "intersection, union, a-minus-b, b-minus-a or count (required)",
           Option::Use::Required},
    Option{"--min", "M",
           "count: print the numbers in at least M lists (1 to the number of lists; default: all)"},
    Option{"--max", "M", "count: print the numbers in at most M lists (default: all)"},
    Option{"--counts", "",
           "count: print every number in any list with how many lists hold it, NUMBER<TAB>COUNT, "
           "ascending by number"},
    Option{"A_FILE B_FILE...", "",
           "the lists, numbers separated by spaces, commas, semicolons or new lines: two for a "
           "merge, 2 to 100 for count; one of them may be - for standard input",
           Option::Use::Required, true},
};

// A bound of --min or --max: a whole number, or a usage error naming the option.
int boundOption(const ParsedArguments& args, std::string_view option, int otherwise) {
    const std::string* text = args.value(option);
    if (text == nullptr) {
        return otherwise;
    }
    int value = 0;
    // std::from_chars takes no leading '+' or space, and the end check refuses trailing text such
    // as "3x"; a value too large for int is an error too. The range itself is left to
    // voteRangeProblem.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) {
        usageError(std::string(option) + " 须是整数，不是 '" + *text + "'");
    }
    return value;
}

// Counts the files one at a time, so that no more than one list is held at once.
void countFiles(const ParsedArguments& args, const CommandStreams& io) {
    const std::vector<std::string>& files = args.plain();
    if (const std::string p =
            merge::listNumberProblem(static_cast<int>(files.size()), merge::kMostCountedFiles);
        !p.empty()) {
        usageError(p);
    }
    const int lists = static_cast<int>(files.size());
    // Both bounds default to the number of lists, so with three files and neither option only the
    // numbers held by all three are printed.
    const int fewest = boundOption(args, "--min", lists);
    const int most = boundOption(args, "--max", lists);
    if (const std::string p = merge::voteRangeProblem(fewest, most, lists); !p.empty()) {
        usageError(p);
    }
    merge::ListCounter counter;
    for (const std::string& file : files) {
        // Each list is read, added and dropped within this statement, so only one list is in
        // memory at a time; a problem from the counter refuses the whole run.
        if (std::string p = counter.add(readOneList(file, io, "计数"), file); !p.empty()) {
            refuse(p);
        }
    }
    io.out.text(args.has("--counts") ? merge::votesByNumber(counter.tally())
                                     : merge::countedList(counter.tally(), fewest, most));
}

} // namespace

std::string_view MergeCommand::summary() const {
    return "combine two lists of numbers as the merge tool does and print the result; or count "
           "how many of 2 to 100 lists hold each number (--op count).";
}

std::span<const Option> MergeCommand::options() const {
    return kOptions;
}

void MergeCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    const std::string* opName = args.value("--op");
    if (opName == nullptr) {
        usageError("缺少 --op（intersection、union、a-minus-b、b-minus-a 或 count）");
    }
    if (*opName == kCountName) {
        countFiles(args, io);
        return;
    }
    // Count-only options are an error here rather than silently ignored.
    for (const std::string_view countOnly : {"--min", "--max", "--counts"}) {
        if (args.has(countOnly)) {
            usageError(std::string(countOnly) + " 只用于 --op count");
        }
    }
    const auto named = std::find_if(kOperations.begin(), kOperations.end(),
                                    [&](const OperationName& o) { return o.name == *opName; });
    if (named == kOperations.end()) {
        usageError("--op 只能是 intersection、union、a-minus-b、b-minus-a 或 count，不是 '" +
                   *opName + "'");
    }
    // The file count is checked before reading, so nothing from standard input is consumed on a
    // usage error.
    if (args.plain().size() != 2) {
        usageError("merge 需要 A_FILE 和 B_FILE 两个文件，给了 " +
                   std::to_string(args.plain().size()) + " 个");
    }
    const std::vector<merge::TypedList> lists = readLists(args.plain(), io, "合并");
    const auto result = merge::mergeLists(named->op, lists[0], lists[1]);
    if (!result) {
        // When mergeLists gives no result, the refusal carries kStarCountMismatchMessage.
        refuse(std::string(merge::kStarCountMismatchMessage));
    }
    io.out.text(*result);
}

} // namespace zorvane::cli

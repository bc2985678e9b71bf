#include "cli/commands.h"
#include "cli/list_input.h"

#include "merge/list_merging.h"

#include <algorithm>
#include <array>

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

constexpr std::array kOptions = {
    Option{"--op", "OP", "intersection, union, a-minus-b or b-minus-a (required)",
           Option::Use::Required},
    Option{"A_FILE B_FILE", "",
           "the two lists, numbers separated by spaces, commas, semicolons or new lines; one of "
           "them may be - for standard input",
           Option::Use::Required, true},
};

} // namespace

std::string_view MergeCommand::summary() const {
    return "combine two lists of numbers as the merge tool does and print the result.";
}

std::span<const Option> MergeCommand::options() const {
    return kOptions;
}

void MergeCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    const std::string* opName = args.value("--op");
    if (opName == nullptr) {
        usageError("缺少 --op（intersection、union、a-minus-b 或 b-minus-a）");
    }
    const auto named = std::find_if(kOperations.begin(), kOperations.end(),
                                    [&](const OperationName& o) { return o.name == *opName; });
    if (named == kOperations.end()) {
        usageError("--op 只能是 intersection、union、a-minus-b 或 b-minus-a，不是 '" + *opName +
                   "'");
    }
    if (args.plain().size() != 2) {
        usageError("merge 需要 A_FILE 和 B_FILE 两个文件，给了 " +
                   std::to_string(args.plain().size()) + " 个");
    }
    const std::vector<merge::TypedList> lists = readLists(args.plain(), io, "合并");
    const auto result = merge::mergeLists(named->op, lists[0], lists[1]);
    if (!result) {
        refuse(std::string(merge::kStarCountMismatchMessage));
    }
    io.out.text(*result);
}

} // namespace zorvane::cli

/*
 * Stream-based merge and convert commands with their own small argument parser. parseArguments
 * splits the words into option/value pairs and plain file names, optionValue picks an option's
 * last value, and readLists reads the files into merge::TypedList boxes, warning about unread
 * pieces. runMerge and runConvert check their options and files in turn, writing each usage
 * problem to err and returning kUsageError. They return kRefused when the merge or conversion
 * yields nothing, and otherwise write the result and let finishOutput decide the status.
 */
#include "cli/commands.h"

#include "merge/list_merging.h"
#include "merge/list_reading.h"
#include "merge/star_conversion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <ostream>
#include <string_view>

namespace zorvane::cli {

namespace {

using merge::MergeOperation;

// How many invalid pieces a warning shows.
constexpr std::size_t kWarnedPieces = 5;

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

// Options that take a value and the plain arguments after them.
struct ParsedArguments {
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> files;
};

// Splits `args` for `command`; reports and returns nothing on a usage error.
std::optional<ParsedArguments> parseArguments(const Arguments& args, std::string_view command,
                                              std::initializer_list<std::string_view> known,
                                              std::ostream& err) {
    ParsedArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Anything not starting with "--" is a file, so "-" for standard input lands among the
        // files. For example, "--op union a -" gives one option pair and the files a and -.
        if (!a.starts_with("--")) {
            parsed.files.push_back(a);
            continue;
        }
        if (std::find(known.begin(), known.end(), a) == known.end()) {
            err << command << " 没有选项 '" << a << "'\n";
            return std::nullopt;
        }
        // Every known option takes the next word as its value, even one starting with "--". A
        // repeated option is kept once per use, in order.
        if (i + 1 >= args.size()) {
            err << a << " 后面缺少取值\n";
            return std::nullopt;
        }
        parsed.options.emplace_back(a, args[++i]);
    }
    return parsed;
}

const std::string* optionValue(const ParsedArguments& parsed, std::string_view name) {
    const std::string* value = nullptr;
    for (const auto& [option, v] : parsed.options) {
        if (option == name) {
            value = &v; // the last one given wins
        }
    }
    return value;
}

// Reads each file (at most one may be "-") into a box's list. Pieces that are not numbers of
// the list's star count are left out of the operation, as in the window; a warning names them.
bool readLists(const std::vector<std::string>& files, std::istream& in, std::string_view action,
               std::vector<merge::TypedList>& lists, std::ostream& err) {
    // Standard input can be read only once, so two "-" are refused before any file is read.
    if (std::count(files.begin(), files.end(), "-") > 1) {
        err << stdinTwice() << '\n';
        return false;
    }
    for (const std::string& file : files) {
        std::string contents;
        std::string reason;
        // Reading stops at the first file that fails, and the lists already read stay in `lists`.
        if (!readInput(file, in, contents, reason)) {
            err << cannotRead(file, reason) << '\n';
            return false;
        }
        merge::TypedList& list = lists.emplace_back();
        list.read(contents);
        if (list.invalid() > 0) {
            // The warning gives the number of unread pieces, the list's star count and at most
            // kWarnedPieces of the pieces.
            err << "警告：" << file << " 中有 " << list.invalid() << " 个不是 " << list.stars()
                << " 位数字的号码，不参与" << action << "："
                << merge::invalidPiecesText(list, kWarnedPieces) << '\n';
        }
    }
    return true;
}

// The non-empty pieces of a comma-separated value.
std::vector<std::string_view> commaPieces(std::string_view value) {
    std::vector<std::string_view> pieces;
    // Empty pieces are skipped, so "1,,3," gives "1" and "3", and an empty value gives none.
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        const std::string_view piece = value.substr(0, comma);
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        // Dropping through the comma moves on to the next piece; a value with no comma ends after
        // its one piece at the break above.
        value.remove_prefix(comma + 1);
    }
    return pieces;
}

} // namespace

int runMerge(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
    const auto parsed = parseArguments(args, "merge", {"--op"}, err);
    if (!parsed) {
        return kUsageError;
    }
    const std::string* opName = optionValue(*parsed, "--op");
    if (opName == nullptr) {
        err << "缺少 --op（intersection、union、a-minus-b 或 b-minus-a）\n";
        return kUsageError;
    }
    const auto named = std::find_if(kOperations.begin(), kOperations.end(),
                                    [&](const OperationName& o) { return o.name == *opName; });
    if (named == kOperations.end()) {
        err << "--op 只能是 intersection、union、a-minus-b 或 b-minus-a，不是 '" << *opName
            << "'\n";
        return kUsageError;
    }
    // The op is checked before the files, so a bad --op is reported even when the number of files
    // is also wrong.
    if (parsed->files.size() != 2) {
        err << "merge 需要 A_FILE 和 B_FILE 两个文件，给了 " << parsed->files.size() << " 个\n";
        return kUsageError;
    }
    std::vector<merge::TypedList> lists;
    if (!readLists(parsed->files, in, "合并", lists, err)) {
        // An unreadable file also counts as a usage error here.
        return kUsageError;
    }
    const auto result = merge::mergeLists(named->op, lists[0], lists[1]);
    if (!result) {
        err << merge::kStarCountMismatchMessage << '\n';
        return kRefused;
    }
    out << *result;
    return finishOutput(out, err);
}

int runConvert(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
    const auto parsed = parseArguments(args, "convert", {"--item", "--groups", "--hits"}, err);
    if (!parsed) {
        return kUsageError;
    }
    const std::string* itemCaption = optionValue(*parsed, "--item");
    const std::string* groupsValue = optionValue(*parsed, "--groups");
    const std::string* hitsValue = optionValue(*parsed, "--hits");
    // The three options are checked in this order, and only the first missing one is reported.
    for (const auto& [name, value] :
         {std::pair{"--item", itemCaption}, std::pair{"--groups", groupsValue},
          std::pair{"--hits", hitsValue}}) {
        if (value == nullptr) {
            err << "缺少 " << name << '\n';
            return kUsageError;
        }
    }
    const auto conversion = merge::conversionByCaption(*itemCaption);
    if (!conversion) {
        // The message lists every caption conversionItems() offers.
        err << "--item 只能是";
        for (const merge::ConversionItem& item : merge::conversionItems()) {
            err << ' ' << item.caption;
        }
        err << " 之一，不是 '" << *itemCaption << "'\n";
        return kUsageError;
    }
    const auto offered = merge::offeredGroups(*conversion);
    merge::GroupChoice groups;
    // Each caption must match one of the item's offered groups exactly. The group's index in
    // `offered` is the bit set, so a repeated caption sets the same bit again.
    for (std::string_view caption : commaPieces(*groupsValue)) {
        const auto found =
            std::find_if(offered.begin(), offered.end(),
                         [&](const merge::PositionGroup& g) { return g.caption == caption; });
        if (found == offered.end()) {
            err << "--groups：'" << caption << "' 不是 " << *itemCaption << " 的位置（";
            for (std::size_t i = 0; i < offered.size(); ++i) {
                err << (i == 0 ? "" : ",") << offered[i].caption;
            }
            err << "）\n";
            return kUsageError;
        }
        groups.set(static_cast<std::size_t>(found - offered.begin()));
    }
    merge::HitChoice hits;
    for (std::string_view piece : commaPieces(*hitsValue)) {
        int hit = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), hit);
        // A hit must be a whole number from 1 to merge::kMaxHits with nothing after it. Hit h sets
        // bit h-1, so "1,3" sets bits 0 and 2.
        if (ec != std::errc() || end != piece.data() + piece.size() || hit < 1 ||
            hit > merge::kMaxHits) {
            err << "--hits 只能是 1 到 10 的数，不是 '" << piece << "'\n";
            return kUsageError;
        }
        hits.set(static_cast<std::size_t>(hit - 1));
    }
    // The file count is checked only after all three options are valid.
    if (parsed->files.size() != 1) {
        err << "convert 需要一个 A_FILE，给了 " << parsed->files.size() << " 个\n";
        return kUsageError;
    }
    std::vector<merge::TypedList> lists;
    if (!readLists(parsed->files, in, "转换", lists, err)) {
        return kUsageError;
    }
    // convertList works on the one list's numbers and star count with the chosen groups and hits.
    const auto result =
        merge::convertList(*conversion, lists[0].numbers(), lists[0].stars(), groups, hits);
    if (!result) {
        err << merge::kConversionMismatchMessage << '\n';
        return kRefused;
    }
    out << *result;
    return finishOutput(out, err);
}

} // namespace zorvane::cli

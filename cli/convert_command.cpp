/*
 * Implements the convert command: it checks --item, --groups and --hits against the conversion
 * tables of the merge library, reads the single list given, and prints the longer numbers
 * convertList makes of it. Group captions become bit positions in the order offeredGroups gives
 * them for the chosen item, and each hit count becomes the bit one below its value. A bad option
 * is a usage error; a list that does not fit the conversion is refused.
 */
#include "cli/commands.h"
#include "cli/list_input.h"

#include "merge/star_conversion.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zorvane::cli {

namespace {

constexpr std::array kOptions = {
    Option{"--item", "ITEM", "the conversion, e.g. 二星转五星 or 三星转四星 (required)",
           Option::Use::Required},
    Option{"--groups", "G,...",
           "the position groups the short numbers sit at, e.g. 万千,十个 (required)",
           Option::Use::Required},
    Option{"--hits", "H,...",
           "how many of those groups must hold a listed number, 1 to 10 (required)",
           Option::Use::Required},
    Option{"A_FILE", "", "the list to convert; - reads standard input", Option::Use::Required,
           true},
};

// The non-empty pieces of a comma-separated value.
std::vector<std::string_view> commaPieces(std::string_view value) {
    std::vector<std::string_view> pieces;
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        const std::string_view piece = value.substr(0, comma);
        // Empty pieces are dropped: '万千,,十个,' gives '万千' and '十个', and an empty value gives no
        // pieces.
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        value.remove_prefix(comma + 1);
    }
    return pieces;
}

// Throws a usage error instead of returning when the option is absent, so callers may hold the
// returned reference.
const std::string& required(const ParsedArguments& args, std::string_view option) {
    const std::string* value = args.value(option);
    if (value == nullptr) {
        usageError("缺少 " + std::string(option));
    }
    return *value;
}

} // namespace

std::string_view ConvertCommand::summary() const {
    return "turn a list of shorter numbers into the longer numbers that hold them.";
}

std::span<const Option> ConvertCommand::options() const {
    return kOptions;
}

void ConvertCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    const std::string& itemCaption = required(args, "--item");
    const std::string& groupsValue = required(args, "--groups");
    const std::string& hitsValue = required(args, "--hits");
    const auto conversion = merge::conversionByCaption(itemCaption);
    // An unknown --item gets an error listing every caption conversionItems offers.
    if (!conversion) {
        std::string message = "--item 只能是";
        for (const merge::ConversionItem& item : merge::conversionItems()) {
            message += ' ';
            message += item.caption;
        }
        usageError(message + " 之一，不是 '" + itemCaption + "'");
    }
    const auto offered = merge::offeredGroups(*conversion);
    merge::GroupChoice groups;
    for (std::string_view caption : commaPieces(groupsValue)) {
        const auto found =
            std::find_if(offered.begin(), offered.end(),
                         [&](const merge::PositionGroup& g) { return g.caption == caption; });
        if (found == offered.end()) {
            std::string message =
                "--groups：'" + std::string(caption) + "' 不是 " + itemCaption + " 的位置（";
            for (std::size_t i = 0; i < offered.size(); ++i) {
                message += (i == 0 ? "" : ",");
                message += offered[i].caption;
            }
            usageError(message + "）");
        }
        // The group's bit is its index among the groups offered for this item; a caption given
        // twice sets the same bit again.
        groups.set(static_cast<std::size_t>(found - offered.begin()));
    }
    merge::HitChoice hits;
    for (std::string_view piece : commaPieces(hitsValue)) {
        int hit = 0;
        // from_chars must consume the whole piece, so '3x' and '+3' are rejected; '5' sets bit 4.
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), hit);
        if (ec != std::errc() || end != piece.data() + piece.size() || hit < 1 ||
            hit > merge::kMaxHits) {
            usageError("--hits 只能是 1 到 10 的数，不是 '" + std::string(piece) + "'");
        }
        hits.set(static_cast<std::size_t>(hit - 1));
    }
    // The list count is checked after the options, so an option mistake is reported first.
    if (args.plain().size() != 1) {
        usageError("convert 需要一个 A_FILE，给了 " + std::to_string(args.plain().size()) + " 个");
    }
    const std::vector<merge::TypedList> lists = readLists(args.plain(), io, "转换");
    const auto result =
        merge::convertList(*conversion, lists[0].numbers(), lists[0].stars(), groups, hits);
    // An empty result means the list does not fit the conversion; that is a refusal, not a usage
    // error, with the merge library's own message.
    if (!result) {
        refuse(std::string(merge::kConversionMismatchMessage));
    }
    io.out.text(*result);
}

} // namespace zorvane::cli

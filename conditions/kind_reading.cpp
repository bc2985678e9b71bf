/*
 * Reads a condition written as an option followed by optional position and value lists.
 * cutOptionText splits the text into its parts. The option is matched against the offered captions
 * with their spaces removed, and readNumberList checks each list. On any failure, error.message
 * says why and no condition is returned.
 */
#include "conditions/kind_reading.h"

#include "conditions/text_cutting.h"

namespace zorvane {

namespace {

template <class Caption>
std::optional<OptionCondition> readWith(std::string_view text, std::span<const Caption> options,
                                        int stars, ValueRule rule, ReadError& error) {
    // An empty text is refused before cutting, with its own message.
    if (text.empty()) {
        error.message = "条件为空";
        return std::nullopt;
    }
    const std::optional<OptionText> cut = cutOptionText(text);
    if (!cut) {
        error.message = "无法读取的条件 " + std::string(text);
        return std::nullopt;
    }
    OptionCondition read;
    for (const Caption& caption : options) {
        const std::string word = removeAll(caption, " ");
        // Empty captions, the panel's gaps, are skipped, so an empty option can never match.
        if (!word.empty() && word == cut->option) {
            read.option = word;
        }
    }
    if (read.option.empty()) {
        error.message = "未知的选项 " + std::string(cut->option);
        return std::nullopt;
    }
    if (cut->positions) {
        // Positions must lie between 1 and stars. For example, at three stars "1,3" is accepted
        // and kept as "13".
        const auto positions = readNumberList(*cut->positions, ',', 1, stars, "位置", error);
        if (!positions) {
            return std::nullopt;
        }
        read.positions = removeAll(*positions, ",");
    }
    if (cut->values) {
        const auto values =
            readNumberList(*cut->values, rule.separator, 0, rule.largest, "值", error);
        if (!values) {
            return std::nullopt;
        }
        // Only ","-joined single digits are packed together. ";"-joined sums such as "10;11" keep
        // their separators, so the two-digit values stay apart.
        read.values = rule.separator == ',' ? removeAll(*values, ",") : *values;
    }
    return read;
}

} // namespace

std::optional<OptionCondition> readOptionCondition(std::string_view text,
                                                   std::span<const std::string_view> options,
                                                   int stars, ValueRule values, ReadError& error) {
    return readWith(text, options, stars, values, error);
}

} // namespace zorvane

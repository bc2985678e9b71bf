/*
 * Turns the shared history-reading options into draws::ImportOptions. importOptions sets the
 * encoding and the zero padding. chooseColumns then previews the bytes with those options and lays
 * any given column options over the preview's guess, read as numbers from 1 for delimited text or
 * as field names for JSON. Bad values end in usageError, and readingProblem adds a hint when the
 * reader asked which column holds the draw.
 */
#include "cli/import_options.h"

#include <algorithm>
#include <optional>
#include <string>

namespace zorvane::cli {

namespace {

// A column of the command line's options, counted from 1: "3". A usage error for anything else.
int fieldNumber(std::string_view option, const std::string& given) {
    // The cap of four digits keeps std::stoi from overflowing, and "0" is refused because columns
    // count from 1, so "3" becomes index 2.
    if (given.empty() || given.size() > 4 ||
        !std::all_of(given.begin(), given.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(given) == 0) {
        usageError(std::string(option) + " 须为从1起的列号，而不是 '" + given + "'");
    }
    return std::stoi(given) - 1;
}

// The columns given over the guess of `preview`; for JSON, by field name.
draws::Columns givenColumns(const ParsedArguments& args, const draws::Preview& preview) {
    // Any column option that is not given keeps the preview's guessed column.
    draws::Columns columns = preview.guess;
    const auto named = [&](std::string_view option, const std::string& name) {
        const int column = draws::columnNamed(preview, name);
        if (column < 0) {
            usageError(std::string(option) + "：JSON 记录中没有字段 '" + name + "'");
        }
        return column;
    };
    if (const std::string* issue = args.value("--issue-field")) {
        columns.issue =
            preview.json ? named("--issue-field", *issue) : fieldNumber("--issue-field", *issue);
    }
    if (const std::string* date = args.value("--date-field")) {
        columns.date =
            preview.json ? named("--date-field", *date) : fieldNumber("--date-field", *date);
    }
    if (const std::string* fields = args.value("--draw-fields")) {
        // drawAtEnd is cleared whenever draw fields are given.
        columns.drawAtEnd = false;
        if (preview.json) {
            columns.drawFirst = columns.drawLast = named("--draw-fields", *fields);
        } else if (const std::size_t dash = fields->find('-'); dash == std::string::npos) {
            columns.drawFirst = columns.drawLast = fieldNumber("--draw-fields", *fields);
        } else {
            columns.drawFirst = fieldNumber("--draw-fields", fields->substr(0, dash));
            columns.drawLast = fieldNumber("--draw-fields", fields->substr(dash + 1));
            if (columns.drawLast < columns.drawFirst) {
                usageError("--draw-fields " + *fields + " 须从小的列号到大的列号");
            }
        }
    }
    return columns;
}

} // namespace

std::vector<Option> withImportOptions(std::vector<Option> own) {
    own.insert(own.end(), kImportOptions.begin(), kImportOptions.end());
    return own;
}

draws::ImportOptions importOptions(const ParsedArguments& args, draws::ImportOptions base) {
    if (const std::string* name = args.value("--encoding")) {
        const std::optional<draws::Encoding> encoding = draws::encodingNamed(*name);
        if (!encoding) {
            usageError("--encoding 只能是 utf-8 或 gb18030，而不是 '" + *name + "'");
        }
        base.encoding = *encoding;
    }
    // The flag can only turn padding on, so a base that already pads keeps padding.
    base.padZeros = base.padZeros || args.has("--pad-zeros");
    return base;
}

files::Result<void> chooseColumns(const ParsedArguments& args, std::string_view bytes,
                                  draws::ImportOptions& options) {
    // With no column option, no preview is made and the columns stay as the import guesses them.
    if (!args.has("--issue-field") && !args.has("--draw-fields") && !args.has("--date-field")) {
        return {};
    }
    const files::Result<draws::Preview> preview = draws::previewImport(bytes, options);
    if (!preview) {
        return preview.failure();
    }
    options.columns = givenColumns(args, *preview);
    return {};
}

std::string readingProblem(std::string_view reason, bool asked) {
    return std::string(reason) + (asked ? "，请用 --draw-fields 指定" : "");
}

std::string readingProblem(const files::Failure& failure) {
    return readingProblem(failure.reason, failure.code == draws::kDrawColumnsAsked);
}

} // namespace zorvane::cli

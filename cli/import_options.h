#pragma once
// How a history file is read: --encoding, --issue-field, --draw-fields, --date-field and
// --pad-zeros, the same for draws import and for every command that reads a history, so that a
// file read into the draw book is read alike by a backtest.

#include "cli/command.h"
#include "draws/draw_import.h"
#include "files/result.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cli {

inline constexpr std::array<Option, 5> kImportOptions{{
    {"--encoding", "E", "utf-8 or gb18030 (also gbk) in place of the guess"},
    {"--issue-field", "N", "the field of the issue, from 1 (JSON: the field's name)"},
    {"--draw-fields", "N|N-M",
     "the field of the draw, or the run of fields of its single digits (JSON: the field's name)"},
    {"--date-field", "N", "the field of the date, from 1 (JSON: the field's name)"},
    {"--pad-zeros", "", "read a draw of fewer digits as if its leading zeros had been dropped"},
}};

// `own`, then the import options.
std::vector<Option> withImportOptions(std::vector<Option> own);

// `base` with the encoding and the zero padding given. A usage error (CommandError) for an
// encoding that is not known.
draws::ImportOptions importOptions(const ParsedArguments& args, draws::ImportOptions base = {});

// Sets `options.columns` from --issue-field, --draw-fields and --date-field over the guess of a
// preview of `bytes` made with `options`; leaves them to the guess when none is given. Fails
// with the preview's reason when the bytes cannot be read at all; a usage error (CommandError)
// for a column option that is not a field of the file.
files::Result<void> chooseColumns(const ParsedArguments& args, std::string_view bytes,
                                  draws::ImportOptions& options);

// The reason a history was not read, and when the reader asked which column is the draw
// (`asked`), how to tell it on the command line.
std::string readingProblem(std::string_view reason, bool asked);
std::string readingProblem(const files::Failure& failure);

} // namespace zorvane::cli

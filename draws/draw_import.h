#pragma once
// The one reader of draws. Every history the program is given (a file imported into the draw
// book, a history for a backtest or a draw check, on any front end) is read here, in stages:
// - its bytes are decoded (draws/text_decoding.h): UTF-8 with or without a byte order mark,
//   UTF-16 with one, or GB18030 (which covers GBK), chosen when the bytes are not valid UTF-8
//   or when asked for (plain ASCII is its own text and is read where it lies, uncopied);
// - then split into records: lines of fields (draws/import_fields.h), or the objects of a JSON
//   array (draws/json_records.h);
// - then the columns are settled once, from the first records (draws/column_guess.h), or taken
//   as the player gave them;
// - then every record is read in one pass (draws/record_reading.h).
// The reader never picks a draw column it cannot prove: a header that names the columns
// decides; without one, a file in which more than one column or run of columns could be the
// draw is not read, and the candidates are named so that the player can choose.
// Nothing here writes anything: the draw book merges what is read.

#include "draws/draw_entry.h"
#include "files/result.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::draws {

enum class Encoding {
    Guess,   // UTF-16 by its byte order mark, else UTF-8 when valid, else GB18030
    Utf8,    // "utf-8"
    Gb18030, // "gb18030" (GBK is a part of it)
};

// The encoding named on a command line or in a picker ("utf-8", "gb18030", also "gbk"); none when
// the name is unknown.
std::optional<Encoding> encodingNamed(std::string_view name);

// What one column of the records holds.
enum class ColumnRole { Ignore, Issue, Draw, Date };

// "期号", "号码", "日期" or "忽略": the picker's words.
std::string_view columnRoleName(ColumnRole role);

// The roles a column picker offers, in its order.
inline constexpr ColumnRole kPickerRoles[] = {ColumnRole::Issue, ColumnRole::Draw, ColumnRole::Date,
                                              ColumnRole::Ignore};

// Which columns hold what. Columns count from 0 here (the command line counts from 1). The draw
// is either one column or a run of one-digit columns, drawFirst..drawLast, in place order.
//
// When no column holds a draw in most records (a history pasted by hand, its lines of different
// lengths), the guess is `drawAtEnd`: each line's draw is its last field, or its trailing run of
// single digits, and the issue and date are the first fields before it that are one; a line
// with another field before it that could be the draw is refused as ambiguous.
struct Columns {
    int issue = -1; // -1: none
    int drawFirst = -1;
    int drawLast = -1;
    int date = -1;
    bool drawAtEnd = false;

    friend bool operator==(const Columns&, const Columns&) = default;
};

struct ImportOptions {
    Encoding encoding = Encoding::Guess;
    // Columns the player chose; unset, they are guessed. A JSON field is chosen by its name,
    // which the caller turns into a column with columnNamed().
    std::optional<Columns> columns;
    // Left-pads a draw of fewer digits with zeros (a spreadsheet dropped them); otherwise such a
    // draw is refused with its line.
    bool padZeros = false;
    // Besides five digits, a draw of this many is read too (a history kept for a three-star
    // check holds three digits); 5 or 0 takes five digits only.
    int alsoDigits = 0;
    // Whether a record without an issue is read: a history for a backtest may be draws alone;
    // the draw book needs an issue for each entry.
    bool issueRequired = true;
    // Whether the issues are checked against each other (repeats, order, dates going back): the
    // draw book's import reports them; a history for a backtest has no use for them.
    bool checkContinuity = true;
};

// Failure::code of a reading refused because the reader cannot tell which column is the draw:
// the reason names the candidates ("第2列和第3列都可能是号码"), and each front end adds how to
// choose, in its own words.
inline constexpr int kDrawColumnsAsked = -3;

// What the window and the page say beside the column pickers when the reader asks.
inline constexpr std::string_view kPickDrawColumns = "请为号码选列";

// The first records of a file, as the import shows them before anything is read in.
struct Preview {
    std::string encoding; // "UTF-8", "UTF-16", "GB18030"
    bool json = false;
    std::vector<std::string> header;            // a column's name (JSON field, header line), or ""
    std::vector<std::vector<std::string>> rows; // the first 20 records, their fields as text
    std::vector<std::size_t> rowLines;          // each row's line (JSON: its index from 1)
    // The columns a plain import would use. When the reader asks, they mark no draw (the issue
    // and date it found are kept).
    Columns guess;
    // Set when the reader asks: the first column of each column or run of columns that could be
    // the draw or part of it, and the words naming them, without how to choose.
    std::vector<int> drawCandidates;
    std::string uncertainty;
};

struct ReadLine {
    std::size_t line = 0; // from 1 (a JSON record: its index from 1)
    DrawEntry entry;      // source Imported; issue empty when the record had none
    // What the record calls the draw: drawLabel() of its issue and date fields as written when
    // it has either column, else the fields before the draw as written; may be empty.
    std::string label;
};

struct RefusedLine {
    std::size_t line = 0;
    std::string reason; // in the user's words, without the line number
};

struct ImportReading {
    std::string encoding;
    Columns columns;                  // the columns read
    std::vector<ReadLine> draws;      // in file order
    std::vector<RefusedLine> refused; // in file order
    std::size_t skipped = 0;          // blank, comment and header lines
    std::size_t lines = 0;            // lines (JSON: records) in all
    // In file order, as the continuity check reports them: an issue met twice, an issue that
    // goes against the file's order (set by its first two issues: a file may list the newest
    // first), a date that goes against its issues' order.
    std::vector<std::string> duplicateIssues;
    std::vector<std::string> issuesOutOfOrder;
    std::vector<std::string> datesBackwards;
};

// The preview of `bytes`. Fails, naming what is wrong, when they cannot be decoded or parsed at
// all (binary data, mixed encodings, JSON too deeply nested).
files::Result<Preview> previewImport(std::string_view bytes, const ImportOptions& options = {});

// Reads every record of `bytes`. Fails as previewImport() does, and also when the columns were
// left to the guess and the reader asks (code kDrawColumnsAsked, the reason the preview's
// uncertainty), and when more than 100,000 records cannot be read (no history: it is refused
// whole, at once). Records that cannot be read are listed in `refused`, never dropped.
files::Result<ImportReading> readImport(std::string_view bytes, const ImportOptions& options = {});

// Reads as readImport() does, handing each draw read to `onRead` and keeping none: the reading
// it gives has everything but the draws. The draw handed over lives until the next is read.
files::Result<ImportReading> scanImport(std::string_view bytes, const ImportOptions& options,
                                        const std::function<void(const ReadLine&)>& onRead);

// What `columns` makes of column `column`.
ColumnRole roleOf(const Columns& columns, int column);

// The columns a picker per column names (one role each, in column order). Fails, saying why, for
// two issue or date columns, draw columns apart, or no draw column.
files::Result<Columns> columnsOfRoles(const std::vector<ColumnRole>& roles);

// The column of a JSON field or a header name in `preview`; -1 when there is none.
int columnNamed(const Preview& preview, std::string_view name);

// Refused lines as the summary lists them: "第7行：..." each, at most `atMost`, then
// "另有N行" when more were refused.
std::string describeRefused(const std::vector<RefusedLine>& refused, std::size_t atMost = 20);

} // namespace zorvane::draws

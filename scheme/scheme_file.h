#pragma once
// Scheme files (方案): a condition list with its star count and settings, as UTF-8 text a person
// can read and edit. Both front ends read and write them.
//
//     # comment lines start with #; blank lines are ignored
//     stars=3            required, 2 to 5
//     union=0            并集出号, 0 or 1 (optional, default 0); likewise complement= and group=
//     tolerance=0-1      容错, LO-HI or HI meaning 0-HI (optional, default 0-0)
//     keep:201:复式 0123456789,01234,56789
//     drop:701:三码和 值 =10;11
//
// Rows are in the command line's row form, in list order. A file is taken whole or refused
// whole: an unknown key, a bad or repeated value, or a row its kind cannot read refuses it with
// the line number and what is wrong. A leading byte order mark and CRLF line ends are accepted;
// writing gives LF and no mark. Reading never runs a row.

#include "engine/condition_reader.h"
#include "engine/condition_record.h"
#include "engine/generation.h"
#include "files/file_io.h"
#include "files/result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// Larger files are refused; a scheme is never written larger.
constexpr std::size_t kMaxSchemeBytes = files::kSchemeFileLimit;

// How many schemes the list of recent ones keeps, newest first, in the window and on the page.
constexpr int kRecentSchemes = 8;

struct Scheme {
    GenerationOptions options; // the star count and the settings
    std::vector<ConditionRecord> rows;
    friend bool operator==(const Scheme& a, const Scheme& b) {
        return a.rows == b.rows && a.options.stars == b.options.stars &&
               a.options.unionOfRetained == b.options.unionOfRetained &&
               a.options.complement == b.options.complement &&
               a.options.groupSelection == b.options.groupSelection &&
               a.options.tolerance == b.options.tolerance;
    }
};

// A scheme, or why it is refused (in the user's words, naming the line). The failure's code is
// the errno value when the file itself could not be read, 0 when its contents are refused.
using SchemeReading = files::Result<Scheme>;

// keep:KIND:TEXT or drop:KIND:TEXT; TEXT is everything after the second colon.
std::optional<ConditionRecord> parseRowForm(std::string_view row);
// The row as the command line and scheme files write it.
std::string rowForm(const ConditionRecord& row);

// `LO-HI` or `HI` (0-HI); nothing when it is neither. The limits are not checked here.
std::optional<ToleranceRange> parseToleranceRange(std::string_view text);

// Reads a scheme's text; every row is read by `reader` for the scheme's star count.
SchemeReading readScheme(std::string_view text, const ConditionReader& reader);

// Reads a scheme file under the files' reading rule: a folder, a FIFO, a device, an unreadable
// file or one over kMaxSchemeBytes is refused with its reason.
SchemeReading readSchemeFile(const std::string& path, const ConditionReader& reader);

// The scheme's text: a heading comment, every setting, then the rows; LF line ends, no mark.
std::string writeScheme(const Scheme& scheme);

} // namespace zorvane

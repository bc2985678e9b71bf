#pragma once
// The draw book: the player's own store of draws, one entry per issue in ascending order, kept
// in one UTF-8 text file that the window, a second window and the command line all share.
//
// Every change is made through BookFile::update(): it takes the book's lock, reads the file as
// it is at that moment, applies the change and writes the file whole, so that a change made
// elsewhere in the meantime is never lost. A book that cannot be read is set aside as a
// timestamped .bad copy with a message, never overwritten silently.

#include "draws/draw_entry.h"
#include "draws/draw_import.h"
#include "files/file_io.h"
#include "files/result.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::draws {

// A book file larger than this is refused: 50,000 draws take about 1.5 MB.
inline constexpr std::size_t kBookLimit = 16 * files::kMegabyte;

struct Book {
    std::vector<DrawEntry> entries; // one per issue, ascending

    // The entry of `issue`; null when the book has none.
    const DrawEntry* find(std::string_view issue) const;
    // The newest entry; null when the book is empty.
    const DrawEntry* latest() const;

    friend bool operator==(const Book&, const Book&) = default;
};

// The book as its file holds it, and back. The file is UTF-8 text:
//
//   Zorvane 开奖数据 1
//   2026001 12345 2026-01-03 导入
//   2026002 01234 - 手工
//
// Its first line names the format and its version; then one entry a line, ascending by issue:
// the issue, the five digits, the date or "-" when not known, and the source, one space apart.
// parseBook() refuses the whole text, naming the first bad line, when any line is not an entry:
// a book is the program's own file. A book of a later version is refused by name (kNewerBook),
// so that a newer program's book is never taken for a damaged one and set aside.
inline constexpr std::string_view kBookHeading = "Zorvane 开奖数据";
inline constexpr int kBookVersion = 1;
inline constexpr int kNewerBook = -2; // Failure::code of a book written by a later version
std::string formatBook(const Book& book);
files::Result<Book> parseBook(std::string_view text);

// What to do with a draw read from a file whose issue the book already holds with another draw.
struct MergeRules {
    bool replaceImported = false; // the file's draw replaces an imported entry
    bool replaceTyped = false;    // ... and a typed one too (the player confirmed)
};

struct Conflict {
    std::size_t line = 0;
    DrawEntry kept;     // the book's entry, or the file's when it replaced the book's
    DrawEntry other;    // the one not kept
    bool taken = false; // the file's draw replaced the book's
};

// "新增 N，未变 N，冲突 N，拒绝 N".
struct MergeSummary {
    std::size_t added = 0;
    std::size_t unchanged = 0;
    std::vector<Conflict> conflicts;
    std::size_t replaced = 0; // of the conflicts, those where the file's draw was taken
    std::size_t refused = 0;

    std::string text() const;
};

// One conflict as the import lists it: "第7行 期号 2026001：保留开奖数据中的
// 12345（手工），文件中为 54321", or, when the file's draw was taken, "...：改为文件中的
// 54321，原为 12345（导入）".
std::string describeConflict(const Conflict& conflict);
// Said after the summary when an import would leave the book as it is (导入 is then disabled).
inline constexpr std::string_view kImportChangesNothing = "导入不会改变开奖数据";
// The conflicts an import lists on screen; the list it saves holds them all.
inline constexpr std::size_t kConflictsShown = 100;

// Merges what was read from a file into `book`. Reads without an issue are refused; a date the
// book lacks is filled in from the file.
MergeSummary mergeReading(Book& book, const ImportReading& reading, const MergeRules& rules);

// Adds or replaces the entry of `entry.issue`; refuses a bad issue, number or date by name.
files::Result<void> putEntry(Book& book, DrawEntry entry);
// Removes the entry of `issue`; fails, naming it, when the book has none.
files::Result<void> removeEntry(Book& book, std::string_view issue);

// What the continuity check finds in a book: for 7-digit issues YYYYNNN the issues missing
// inside each year up to its highest, for 11-digit YYYYMMDDNNN those missing inside each day;
// dates that go backwards as the issues go up. Nothing is invented.
// A book of scattered issues (one per day, each numbered 999) could miss millions, so the
// issues are named up to kMissingNamed and all are counted.
inline constexpr std::size_t kMissingNamed = 10000;
struct Continuity {
    std::vector<std::string> missing;        // ascending, the first kMissingNamed of them
    std::size_t missingCount = 0;            // all of them
    std::vector<std::string> datesBackwards; // the issue whose date is before its predecessor's

    bool clean() const { return missingCount == 0 && datesBackwards.empty(); }
    // "连续", or "缺 N 期：A、B…" with the first `atMost` issues named, then
    // "日期倒退 N 处：C…" when dates go backwards.
    std::string text(std::size_t atMost = 20) const;
};
Continuity checkContinuity(const Book& book);

// The book as a UTF-8 CSV: "期号,号码,日期,来源" then one line per entry.
std::string exportCsv(const Book& book);

// How long a change waits for another program's change to the same book to finish.
inline constexpr int kLockPatienceSeconds = 10;

// A book kept in a file.
class BookFile {
public:
    explicit BookFile(std::string path);
    const std::string& path() const { return path_; }

    // The book as the file holds it now; an empty book when there is no file yet. A file that
    // cannot be read as a book is set aside as PATH.DATE-TIME.bad, and the failure says so and
    // names the copy. It is read under the book's lock when the lock can be had, so that a
    // damaged book is set aside once, not by two programs at the same moment.
    files::Result<Book> load() const;
    // The book as the file holds it now, for a reader that only looks: no lock is taken and a
    // damaged file is refused by name and left where it is.
    files::Result<Book> read() const;

    // Under the book's lock (flock on PATH.lock beside it, waited for at most
    // kLockPatienceSeconds): loads the file as it is now, hands it to `change`, and writes it back
    // when `change` succeeded and changed it. A failed change, or `dryRun`, writes nothing. Gives
    // the book as it stands afterwards (with a dry run, as it would stand).
    using Change = std::function<files::Result<void>(Book&)>;
    files::Result<Book> update(const Change& change, bool dryRun = false) const;

    // Changes whenever the file is written, by this program or another: the window compares it
    // to notice a change made elsewhere.
    std::string stamp() const;

private:
    std::string path_;
};

// The book a front end uses when none is named: "draws.txt" in the data folder `dataFolder`.
std::string defaultBookPath(std::string_view dataFolder);

} // namespace zorvane::draws

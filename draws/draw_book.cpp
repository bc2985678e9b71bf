/*
 * Reads, checks, edits and writes the draw book file. parseBook and formatBook turn the file's
 * text into a Book and back. mergeReading, putEntry and removeEntry edit a Book in memory, and
 * each keeps its entries in strictly ascending compareIssues order, one per issue, which is the
 * order that find and lower_bound rely on. BookFile::update ties these together under an flock on
 * PATH.lock: it loads the file, applies the change to a copy and rewrites the whole file only when
 * the copy differs. loadBook sets a damaged file aside; checkContinuity and exportCsv only read a
 * Book.
 */
#include "draws/draw_book.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace zorvane::draws {

namespace {

// True for empty text, since all_of over nothing holds; callers that need a value check emptiness
// themselves.
bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isNumber(std::string_view text) {
    return text.size() == 5 && allDigits(text);
}

// Comparator for lower_bound with the looked-for issue as its second argument; it is only correct
// on entries already sorted by compareIssues.
bool issueLess(const DrawEntry& entry, std::string_view issue) {
    return compareIssues(entry.issue, issue) < 0;
}

// The entry of `issue` in the sorted `entries`, or end.
std::vector<DrawEntry>::iterator findIn(std::vector<DrawEntry>& entries, std::string_view issue) {
    // compareIssues gives zero only for identical strings, so the string test after lower_bound is
    // an exact match.
    const auto at = std::lower_bound(entries.begin(), entries.end(), issue, issueLess);
    return at != entries.end() && at->issue == issue ? at : entries.end();
}

// The next field of `line` up to a space, taken off its front.
std::string_view nextField(std::string_view& line) {
    // With no space left, the whole rest is the field and `line` becomes empty. Two spaces in a
    // row yield an empty field, which parseBook then refuses: "a  b" gives "a", then "", then "b".
    const std::size_t space = line.find(' ');
    const std::string_view field = line.substr(0, space);
    line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
    return field;
}

// Code 0, never kNewerBook, so loadBook treats any bad line as damage.
files::Failure badLine(std::size_t line, const std::string& what) {
    return {0, "第" + std::to_string(line) + "行" + what};
}

// Why `entry` cannot be in a book; empty when it can. Its issue is already normalized.
std::string entryProblem(const DrawEntry& entry) {
    // The issue is not checked here; callers normalize it first. An empty date is allowed and
    // means not known.
    if (!isNumber(entry.number)) {
        return "号码 " + entry.number + " 不对：须为5位数字";
    }
    if (!entry.date.empty() && !isDate(entry.date)) {
        return "日期 " + entry.date + " 不对：须为 YYYY-MM-DD 的真实日期";
    }
    return {};
}

std::string issueProblem(std::string_view issue) {
    return "期号 " + std::string(issue) + " 不对：须为5到12位数字";
}

// The lock of one book: flock on PATH.lock, a file that holds nothing. Each BookLock opens the
// file itself, so two threads of one program exclude each other as two programs do.
class BookLock {
public:
    // `kind` is an flock mode such as LOCK_EX. O_NOFOLLOW makes open fail when PATH.lock is a
    // symlink; any failure leaves held() false with errno kept in error().
    BookLock(const std::string& bookPath, int kind) {
        const std::string path = bookPath + ".lock";
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        // Never a hang: a program that holds the lock for long (stopped in a debugger, say)
        // makes this change fail with a message instead of waiting for ever.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(kLockPatienceSeconds);
        // Non-blocking attempts every 2 ms until the deadline; EINTR is retried like a busy lock,
        // and any other error stops at once.
        while (::flock(fd_, kind | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                error_ = errno;
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                // A timeout is reported as EWOULDBLOCK, so lockFailure gives it the busy message.
                error_ = EWOULDBLOCK;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        held_ = true;
    }
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;
    // Copying is deleted so the descriptor is closed exactly once.
    ~BookLock() {
        if (fd_ >= 0) {
            ::close(fd_); // releases the lock
        }
    }
    bool held() const { return held_; }
    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
    bool held_ = false;
};

files::Failure lockFailure(const std::string& path, int error) {
    if (error == EWOULDBLOCK) {
        return {error, "开奖数据 " + path + " 正被另一个程序修改，请稍后再试"};
    }
    return {error, "无法锁定开奖数据 " + path + "：" + files::writeErrorReason(error)};
}

// The book of `path` read as it is, the caller holding its lock (or having none to take).
files::Result<Book> loadBook(const std::string& path, bool setAside = true) {
    // ENOENT gives an empty book and EFBIG falls through to be treated as damage; any other read
    // error is returned with code 0 or errno and the file is left alone.
    files::ReadResult read = files::readFile(path, kBookLimit);
    if (!read) {
        if (read.error() == ENOENT) {
            return Book{};
        }
        // The program never writes a book past its limit: a larger file is not its book.
        if (read.error() != EFBIG) {
            return files::Failure{read.error(), "无法读取开奖数据 " + path + "：" + read.reason()};
        }
    }
    files::Result<Book> book = read ? parseBook(*read) : files::Failure{0, read.reason()};
    // A newer version's book is passed back under its own code and never set aside.
    if (book || book.error() == kNewerBook) {
        if (!book) {
            return files::Failure{kNewerBook, "开奖数据 " + path + " " + book.reason()};
        }
        return book;
    }
    const std::string damage = "开奖数据 " + path + " 已损坏（" + book.reason() + "）";
    // Used by read(): the damaged file stays where it is.
    if (!setAside) {
        return files::Failure{0, damage};
    }
    const files::Result<std::string> copy = files::setAsideDamaged(path);
    if (!copy) {
        return files::Failure{copy.error(),
                              damage + "，且无法另存：" + copy.reason() + "；请移走该文件后再试"};
    }
    // Even after a successful set-aside the result is a failure, so update() returns before
    // changing or writing anything.
    return files::Failure{0, damage + "，已另存为 " + *copy + "，开奖数据从空开始"};
}

} // namespace

const DrawEntry* Book::find(std::string_view issue) const {
    const auto at = std::lower_bound(entries.begin(), entries.end(), issue, issueLess);
    return at != entries.end() && at->issue == issue ? &*at : nullptr;
}

// Entries are ascending, so the last is the newest issue.
const DrawEntry* Book::latest() const {
    return entries.empty() ? nullptr : &entries.back();
}

std::string formatBook(const Book& book) {
    std::string text;
    // About 34 bytes a line: up to 12 issue digits, 5 digits, a 10-byte date, a 6-byte source name
    // in UTF-8, separators.
    text.reserve(32 + book.entries.size() * 34);
    text += kBookHeading;
    text += ' ';
    text += std::to_string(kBookVersion);
    text += '\n';
    for (const DrawEntry& entry : book.entries) {
        text += entry.issue;
        text += ' ';
        text += entry.number;
        text += ' ';
        // An unknown date is written "-", because parseBook refuses an empty field.
        text += entry.date.empty() ? std::string_view("-") : std::string_view(entry.date);
        text += ' ';
        text += sourceName(entry.source);
        text += '\n';
    }
    return text;
}

files::Result<Book> parseBook(std::string_view text) {
    // The byte order mark is dropped first, so a file saved with one by an editor still reads.
    text = files::withoutByteOrderMark(text);
    Book book;
    if (text.empty()) {
        return book; // a file made empty by hand holds no draws, and loses none
    }
    std::size_t lineNumber = 0;
    const auto takeLine = [&text, &lineNumber] {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // CRLF line ends are accepted by dropping the trailing '\r'.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        return line;
    };

    const std::string_view heading = takeLine();
    const std::string prefix = std::string(kBookHeading) + " ";
    if (!heading.starts_with(prefix)) {
        return files::Failure{0, "第1行不是“" + std::string(kBookHeading) + " " +
                                     std::to_string(kBookVersion) + "”，这不是开奖数据文件"};
    }
    const std::string_view version = heading.substr(prefix.size());
    // At most nine digits, so std::stoi cannot overflow: 999999999 is below 2^31.
    if (version.empty() || version.size() > 9 || !allDigits(version)) {
        return files::Failure{0, "第1行的版本 " + std::string(version) + " 不对"};
    }
    if (std::stoi(std::string(version)) > kBookVersion) {
        return files::Failure{kNewerBook, "由较新版本的程序写成（第" + std::string(version) +
                                              "版），本程序只能读第" +
                                              std::to_string(kBookVersion) + "版，未改动它"};
    }

    // Room for about one entry per 31 bytes of text left.
    book.entries.reserve(text.size() / 31 + 1);
    // A final newline leaves the text empty and ends the loop; a blank line before the end gives
    // empty fields and is refused.
    while (!text.empty()) {
        std::string_view line = takeLine();
        const std::string_view issue = nextField(line);
        const std::string_view number = nextField(line);
        const std::string_view date = nextField(line);
        const std::string_view source = line;
        if (issue.empty() || number.empty() || date.empty() || source.empty()) {
            return badLine(lineNumber, "不是“期号 号码 日期 来源”四项");
        }
        // Rejects anything normalizedIssue would change or refuse, so only stored forms are read:
        // "26001" widens to "2026001" and is therefore refused here.
        if (normalizedIssue(issue) != issue) {
            return badLine(lineNumber, "的" + issueProblem(issue));
        }
        // Strictly ascending, so a repeated issue is refused too; this keeps the order find() and
        // lower_bound need.
        if (!book.entries.empty() && compareIssues(book.entries.back().issue, issue) >= 0) {
            return badLine(lineNumber, "的期号 " + std::string(issue) + " 不在前一期 " +
                                           book.entries.back().issue + " 之后");
        }
        // The entry is added before it is checked; any later failure returns without the book, so
        // a partial book is never used.
        DrawEntry& entry = book.entries.emplace_back();
        entry.issue = issue;
        entry.number = number;
        if (date != "-") {
            entry.date = date;
        }
        // The source is Imported by default and only the two names from sourceName are accepted.
        if (source == sourceName(Source::Typed)) {
            entry.source = Source::Typed;
        } else if (source != sourceName(Source::Imported)) {
            return badLine(lineNumber, "的来源 " + std::string(source) + " 不对：须为导入或手工");
        }
        if (const std::string problem = entryProblem(entry); !problem.empty()) {
            return badLine(lineNumber, "的" + problem);
        }
    }
    return book;
}

// The replaced count is part of the conflicts and is not shown separately.
std::string MergeSummary::text() const {
    return "新增 " + std::to_string(added) + "，未变 " + std::to_string(unchanged) + "，冲突 " +
           std::to_string(conflicts.size()) + "，拒绝 " + std::to_string(refused);
}

std::string describeConflict(const Conflict& c) {
    std::string out = "第" + std::to_string(c.line) + "行 期号 " + c.kept.issue + "：";
    // When taken, `kept` is the file's draw and `other` the book's former entry; otherwise the
    // roles are reversed.
    if (c.taken) {
        out += "改为文件中的 " + c.kept.number + "，原为 " + c.other.number + "（" +
               std::string(sourceName(c.other.source)) + "）";
    } else {
        out += "保留开奖数据中的 " + c.kept.number + "（" + std::string(sourceName(c.kept.source)) +
               "），文件中为 " + c.other.number;
    }
    return out;
}

MergeSummary mergeReading(Book& book, const ImportReading& reading, const MergeRules& rules) {
    MergeSummary summary;
    // Counting starts from the reads the reader already refused.
    summary.refused = reading.refused.size();
    // Issues new to the book gather here, then go in at once: one sort, not an insert each.
    std::vector<DrawEntry> added;
    std::unordered_map<std::string, std::size_t> addedAt;
    for (const ReadLine& read : reading.draws) {
        const std::string issue = normalizedIssue(read.entry.issue);
        // entryProblem looks only at the number and date; the issue is checked by normalizing it.
        if (issue.empty() || !entryProblem(read.entry).empty()) {
            ++summary.refused; // no issue to keep it under, or not a five-digit draw
            continue;
        }
        DrawEntry* held = nullptr;
        if (const auto at = findIn(book.entries, issue); at != book.entries.end()) {
            held = &*at;
        } else if (const auto found = addedAt.find(issue); found != addedAt.end()) {
            // Pointers into `added` are used only before its next emplace_back, which could
            // reallocate it.
            held = &added[found->second];
        }
        if (held == nullptr) {
            addedAt.emplace(issue, added.size());
            DrawEntry& entry = added.emplace_back(read.entry);
            entry.issue = issue;
            entry.source = Source::Imported;
            ++summary.added;
            continue;
        }
        if (held->number == read.entry.number) {
            // The same draw fills in a missing date, but never overwrites the book's date or its
            // source.
            if (held->date.empty()) {
                held->date = read.entry.date;
            }
            ++summary.unchanged;
            continue;
        }
        DrawEntry theirs = read.entry;
        theirs.issue = issue;
        theirs.source = Source::Imported;
        if (theirs.date.empty()) {
            theirs.date = held->date; // the issue's day, whichever draw is right
        }
        // A typed entry yields only to replaceTyped, while an imported one yields to either flag,
        // so replaceTyped also implies replacing imported entries.
        const bool replace = held->source == Source::Typed
                                 ? rules.replaceTyped
                                 : rules.replaceImported || rules.replaceTyped;
        if (replace) {
            // Both entries are copied into the conflict before `theirs` is moved into the book.
            summary.conflicts.push_back({read.line, theirs, *held, true});
            *held = std::move(theirs);
            ++summary.replaced;
        } else {
            summary.conflicts.push_back({read.line, *held, std::move(theirs)});
        }
    }
    // The new issues are distinct from the book's and from each other, so sorting them and merging
    // the two ascending runs keeps one entry per issue at O(n + k log k), instead of O(n) per
    // insert.
    if (!added.empty()) {
        std::sort(added.begin(), added.end(), [](const DrawEntry& a, const DrawEntry& b) {
            return compareIssues(a.issue, b.issue) < 0;
        });
        const auto middle = static_cast<std::ptrdiff_t>(book.entries.size());
        book.entries.insert(book.entries.end(), std::make_move_iterator(added.begin()),
                            std::make_move_iterator(added.end()));
        std::inplace_merge(book.entries.begin(), book.entries.begin() + middle, book.entries.end(),
                           [](const DrawEntry& a, const DrawEntry& b) {
                               return compareIssues(a.issue, b.issue) < 0;
                           });
    }
    return summary;
}

files::Result<void> putEntry(Book& book, DrawEntry entry) {
    const std::string issue = normalizedIssue(entry.issue);
    // Refuses non-digits and lengths outside 5 to 12; a 5-digit issue is widened before it is
    // stored.
    if (issue.empty()) {
        return files::Failure{0, issueProblem(entry.issue)};
    }
    entry.issue = issue;
    if (const std::string problem = entryProblem(entry); !problem.empty()) {
        return files::Failure{0, problem};
    }
    const auto at =
        std::lower_bound(book.entries.begin(), book.entries.end(), entry.issue, issueLess);
    // An existing issue is replaced whole, the source included; the entry's own source is kept as
    // given.
    if (at != book.entries.end() && at->issue == entry.issue) {
        *at = std::move(entry);
    } else {
        book.entries.insert(at, std::move(entry));
    }
    return {};
}

files::Result<void> removeEntry(Book& book, std::string_view issue) {
    const std::string normalized = normalizedIssue(issue);
    // The issue is normalized first, so "26001" removes "2026001"; the message names the issue as
    // given.
    const auto at = normalized.empty() ? book.entries.end() : findIn(book.entries, normalized);
    if (at == book.entries.end()) {
        return files::Failure{0, "开奖数据中没有期号 " + std::string(issue)};
    }
    book.entries.erase(at);
    return {};
}

std::string Continuity::text(std::size_t atMost) const {
    if (clean()) {
        return "连续";
    }
    // Names at most `atMost` issues and adds "…" when `count` is larger. For missing issues the
    // count can exceed the list, which stops at kMissingNamed: with 30 missing and atMost 20,
    // twenty are named and then "…".
    const auto named = [atMost](const std::vector<std::string>& issues, std::size_t count) {
        std::string list;
        for (std::size_t i = 0; i < issues.size() && i < atMost; ++i) {
            list += (i > 0 ? "、" : "") + issues[i];
        }
        return count > std::min(issues.size(), atMost) ? list + "…" : list;
    };
    std::string text;
    if (missingCount > 0) {
        text = "缺 " + std::to_string(missingCount) + " 期：" + named(missing, missingCount);
    }
    if (!datesBackwards.empty()) {
        text += (text.empty() ? "" : "；");
        text += "日期倒退 " + std::to_string(datesBackwards.size()) + " 处：" +
                named(datesBackwards, datesBackwards.size());
    }
    return text;
}

Continuity checkContinuity(const Book& book) {
    Continuity report;
    const auto& entries = book.entries;
    // Issues numbered within a period: YYYY then NNN, or YYYYMMDD then NNN. The entries are
    // ascending, so one period's issues sit together and come in order.
    for (std::size_t i = 0; i < entries.size();) {
        // Only 7- and 11-digit issues have a period; the period is their first 4 or 8 digits.
        const std::size_t length = entries[i].issue.size();
        if (length != 7 && length != 11) {
            ++i;
            continue;
        }
        const std::string_view period = std::string_view(entries[i].issue).substr(0, length - 3);
        int expected = 1;
        // Ascending order puts one period's issues next to each other, and entries[i] always
        // matches, so each pass advances i. Issues missing after a period's highest are not
        // counted.
        for (; i < entries.size() && entries[i].issue.size() == length &&
               std::string_view(entries[i].issue).starts_with(period);
             ++i) {
            const std::string_view issue = entries[i].issue;
            // The last three digits give the number within the period; for 2026001 and then
            // 2026004 the gap yields 2026002 and 2026003.
            const int number = (issue[length - 3] - '0') * 100 + (issue[length - 2] - '0') * 10 +
                               (issue[length - 1] - '0');
            for (; expected < number; ++expected) {
                if (report.missing.size() < kMissingNamed) {
                    // 1000 + 2 is "1002", and dropping its first character gives the zero-padded
                    // "002".
                    const std::string digits = std::to_string(1000 + expected).substr(1);
                    report.missing.push_back(std::string(period) + digits);
                }
                ++report.missingCount;
            }
            expected = number + 1;
        }
    }
    // Dates are compared between issues of one form only: a change of form starts anew.
    const DrawEntry* lastDated = nullptr;
    for (const DrawEntry& entry : entries) {
        // The reset comes before the empty-date skip, so an undated entry of a new length also
        // starts anew; undated entries otherwise leave the last date in place.
        if (lastDated != nullptr && lastDated->issue.size() != entry.issue.size()) {
            lastDated = nullptr;
        }
        if (entry.date.empty()) {
            continue;
        }
        // YYYY-MM-DD compares correctly as text; an equal date is not counted as backwards.
        if (lastDated != nullptr && entry.date < lastDated->date) {
            report.datesBackwards.push_back(entry.issue);
        }
        lastDated = &entry;
    }
    return report;
}

std::string exportCsv(const Book& book) {
    std::string text = "期号,号码,日期,来源\n";
    text.reserve(text.size() + book.entries.size() * 34);
    for (const DrawEntry& entry : book.entries) {
        text += entry.issue;
        text += ',';
        text += entry.number;
        text += ',';
        // Unlike the book, an unknown date is an empty field here.
        text += entry.date;
        text += ',';
        text += sourceName(entry.source);
        text += '\n';
    }
    return text;
}

BookFile::BookFile(std::string path) : path_(std::move(path)) {}

files::Result<Book> BookFile::load() const {
    // Exclusive, since loadBook may set the file aside. Only a busy lock stops the read; any other
    // lock error, such as being unable to create PATH.lock, reads unlocked.
    const BookLock lock(path_, LOCK_EX);
    if (!lock.held() && lock.error() == EWOULDBLOCK) {
        return lockFailure(path_, lock.error());
    }
    // Without a lock to take (a book on a read-only disk) it is still read.
    return loadBook(path_);
}

files::Result<Book> BookFile::read() const {
    return loadBook(path_, false);
}

files::Result<Book> BookFile::update(const Change& change, bool dryRun) const {
    const BookLock lock(path_, LOCK_EX);
    // Any lock failure stops the change, so nothing is written unlocked.
    if (!lock.held()) {
        return lockFailure(path_, lock.error());
    }
    // The file is read again under the lock, so a change saved elsewhere since the last load is
    // included.
    files::Result<Book> before = loadBook(path_);
    if (!before) {
        return before;
    }
    Book after = *before;
    if (const files::Result<void> changed = change(after); !changed) {
        return changed.failure();
    }
    // Book's defaulted == compares every entry, so an edit that changes nothing writes nothing.
    if (dryRun || after == *before) {
        return after;
    }
    // The lock is still held here and is released only when `lock` is destroyed on return.
    if (const files::Result<void> written = files::writeFile(path_, formatBook(after), kBookLimit);
        !written) {
        return files::Failure{written.error(),
                              "无法写入开奖数据 " + path_ + "：" + written.reason()};
    }
    return after;
}

std::string BookFile::stamp() const {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        // Empty when the file cannot be stat'ed, for example before it exists.
        return {};
    }
    // A write replaces the file by a new one: its inode changes even when size and time do not.
    return std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

std::string defaultBookPath(std::string_view dataFolder) {
    std::string path(dataFolder);
    // A slash is added unless the folder is empty or already ends in one; an empty folder gives
    // the relative "draws.txt".
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path + "draws.txt";
}

} // namespace zorvane::draws

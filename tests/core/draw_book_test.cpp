/*
 * Tests the draw book. Its text format must read back through parseBook, and bad input must be
 * refused with the offending line named. mergeReading brings an import reading into a book and
 * reports counts and conflicts. Other tests cover putEntry and removeEntry, the gap and date
 * reports of checkContinuity, exportCsv, and BookFile, which loads and updates a book on disk. The
 * Folder fixture gives each file test a fresh temporary directory, so directory listings show only
 * that test's names. The last test has forked processes and threads update one file together, and
 * checks that no entry is lost.
 */
#include "draw_reading_support.h"
#include "draws/draw_book.h"
#include "files/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zorvane::draws {
namespace {

namespace fs = std::filesystem;

// Fields are in DrawEntry order: issue, number, date, source. An empty date means the entry has
// none, and the source defaults to Imported.
DrawEntry entry(std::string issue, std::string number, std::string date = {},
                Source source = Source::Imported) {
    return {std::move(issue), std::move(number), std::move(date), source};
}

using test::readingOf;

class Folder : public ::testing::Test {
protected:
    // mkdtemp fills in the trailing XXXXXX in place, so after the call the pattern's buffer holds
    // the created directory's path. A failed ASSERT here stops the test before it touches any
    // file.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zorvane_draw_book_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // Removes the whole folder, including any .bad copies and lock files the tests leave behind.
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    // Returns the failure reason in angle brackets instead of text, so a failed comparison shows
    // why reading failed rather than a silent empty string.
    std::string contents(const std::string& file) const {
        files::ReadResult read = files::readFile(file);
        return read ? *read : "<" + read.reason() + ">";
    }
    // Sorted, so comparisons against expected name lists do not depend on directory iteration
    // order.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& item : fs::directory_iterator(folder_)) {
            all.push_back(item.path().filename().string());
        }
        std::sort(all.begin(), all.end());
        return all;
    }

    fs::path folder_;
};

// The expected text is a header line carrying format version 1, then one line per entry as "issue
// number date source". A missing date is written as "-". Issues of 7, 11 and 12 digits are all
// written as given, and parseBook must rebuild an equal Book.
TEST(DrawBookText, FormatsEveryKindOfEntryAndReadsItBack) {
    Book book;
    book.entries = {entry("2026001", "01234", "2026-01-01"),
                    entry("2026002", "56789", {}, Source::Typed),
                    entry("20260101001", "00000", "2026-01-01"),
                    entry("202601010002", "99999", "2026-01-01", Source::Typed)};
    const std::string text = formatBook(book);
    EXPECT_EQ(text, "Zorvane 开奖数据 1\n"
                    "2026001 01234 2026-01-01 导入\n"
                    "2026002 56789 - 手工\n"
                    "20260101001 00000 2026-01-01 导入\n"
                    "202601010002 99999 2026-01-01 手工\n");
    const files::Result<Book> back = parseBook(text);
    ASSERT_TRUE(back) << back.reason();
    EXPECT_EQ(*back, book);

    // Written by hand on another system: a byte order mark and CRLF endings read the same.
    std::string windows = std::string(files::kByteOrderMark);
    // Prefixes a byte order mark and turns every "\n" into "\r\n". parseBook must read this as the
    // same book. Empty text and a header with no entries both parse to an empty book.
    for (const char c : text) {
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    ASSERT_TRUE(parseBook(windows));
    EXPECT_EQ(*parseBook(windows), book);
    EXPECT_TRUE(parseBook("")->entries.empty());
    EXPECT_TRUE(parseBook("Zorvane 开奖数据 1\n")->entries.empty());
}

TEST(DrawBookText, RefusesAnyLineThatIsNoEntryNamingIt) {
    const std::string head = "Zorvane 开奖数据 1\n2026001 12345 - 导入\n";
    struct Case {
        std::string text;
        std::string named;
    };
    const Case cases[] = {
        {"期号,号码\n2026001,12345\n", "不是开奖数据文件"},
        {"Zorvane 开奖数据 x\n", "版本 x"},
        {head + "2026002 12345 -\n", "第3行不是“期号 号码 日期 来源”四项"},
        {head + "2026002  12345 - 导入\n", "第3行"},
        {head + "26002 12345 - 导入\n", "第3行的期号 26002"},
        {head + "2026001 54321 - 导入\n", "第3行的期号 2026001 不在前一期 2026001 之后"},
        {head + "2025999 54321 - 导入\n", "不在前一期"},
        {head + "2026002 1234 - 导入\n", "第3行的号码 1234"},
        {head + "2026002 1234x - 导入\n", "号码 1234x"},
        {head + "2026002 12345 2026-02-30 导入\n", "第3行的日期 2026-02-30"},
        {head + "2026002 12345 - 网上\n", "第3行的来源 网上"},
        {head + "\n", "第3行"},
    };
    // Each refusal must name its fragment and carry error code 0, which sets plain damage apart
    // from the newer-version code checked below.
    for (const Case& c : cases) {
        const files::Result<Book> book = parseBook(c.text);
        ASSERT_FALSE(book) << c.text;
        EXPECT_NE(book.reason().find(c.named), std::string::npos) << book.reason();
        EXPECT_EQ(book.error(), 0) << c.text;
    }
    // A version 2 header is refused with kNewerBook and a reason naming version 2, even though its
    // entry line has an extra field.
    const files::Result<Book> newer = parseBook("Zorvane 开奖数据 2\n2026001 12345 - 导入 2\n");
    ASSERT_FALSE(newer);
    EXPECT_EQ(newer.error(), kNewerBook);
    EXPECT_NE(newer.reason().find("第2版"), std::string::npos) << newer.reason();
}

// The summary text reports counts of new, unchanged, conflicting and refused reads.
TEST(DrawBookMerge, CountsNewUnchangedConflictingAndRefusedReads) {
    Book book;
    book.entries = {entry("2026001", "11111"), entry("2026003", "33333", "2026-01-03"),
                    entry("2026005", "55555", {}, Source::Typed)};
    ImportReading reading =
        readingOf({entry("2026004", "44444", "2026-01-04"), entry("2026001", "11111", "2026-01-01"),
                   entry("2026003", "30303"), entry("2026005", "50505"), entry("", "22222"),
                   entry("26002", "22222"), entry("2026004", "44444"), entry("2026006", "6666")});
    reading.refused.push_back({9, "不是号码"});

    // Default rules replace nothing, so each conflict keeps the book's number and counts zero
    // replacements.
    const MergeSummary summary = mergeReading(book, reading, {});
    EXPECT_EQ(summary.text(), "新增 2，未变 2，冲突 2，拒绝 3");
    EXPECT_EQ(summary.replaced, 0u);
    const std::vector<DrawEntry> want = {
        entry("2026001", "11111", "2026-01-01"), // the date the book lacked, from the file
        entry("2026002", "22222"),               // a 5-digit issue widened
        entry("2026003", "33333", "2026-01-03"), entry("2026004", "44444", "2026-01-04"),
        entry("2026005", "55555", {}, Source::Typed)};
    EXPECT_EQ(book.entries, want);
    ASSERT_EQ(summary.conflicts.size(), 2u);
    // Conflicts carry the reading's line (2026003 is its third entry), the number kept and the
    // number that was offered.
    EXPECT_EQ(summary.conflicts[0].line, 3u);
    EXPECT_EQ(summary.conflicts[0].kept.number, "33333");
    EXPECT_EQ(summary.conflicts[0].other.number, "30303");
    EXPECT_EQ(summary.conflicts[1].kept.source, Source::Typed);
}

TEST(DrawBookMerge, TypedEntriesAreReplacedOnlyWhenAskedFor) {
    const auto start = [] {
        Book book;
        book.entries = {entry("2026001", "11111", "2026-01-01"),
                        entry("2026002", "22222", "2026-01-02", Source::Typed)};
        return book;
    };
    const ImportReading reading = readingOf({entry("2026001", "10101"), entry("2026002", "20202")});
    struct Case {
        MergeRules rules;
        std::string first, second;
        Source secondSource;
    };
    // The first rule flag alone replaces only the imported entry. Any row with the second flag set
    // replaces the typed entry as well, and in those rows the imported one is replaced too. A
    // replaced typed entry becomes Imported. Both differing entries count as conflicts every time,
    // and replaced counts only the entries actually changed.
    const Case cases[] = {
        {{false, false}, "11111", "22222", Source::Typed},
        {{true, false}, "10101", "22222", Source::Typed},
        {{true, true}, "10101", "20202", Source::Imported},
        {{false, true}, "10101", "20202", Source::Imported},
    };
    for (const Case& c : cases) {
        Book book = start();
        const MergeSummary summary = mergeReading(book, reading, c.rules);
        EXPECT_EQ(summary.conflicts.size(), 2u);
        EXPECT_EQ(book.entries[0].number, c.first);
        EXPECT_EQ(book.entries[1].number, c.second);
        EXPECT_EQ(book.entries[1].source, c.secondSource);
        // The issue's date stays when the file gave none.
        EXPECT_EQ(book.entries[1].date, "2026-01-02");
        EXPECT_EQ(summary.replaced,
                  (c.first == "10101" ? 1u : 0u) + (c.second == "20202" ? 1u : 0u));
    }
}

// When a file names the same issue twice, the first occurrence is kept and the second is counted
// as a conflict against it.
TEST(DrawBookMerge, AFileThatNamesAnIssueTwiceConflictsWithItself) {
    Book book;
    const MergeSummary summary =
        mergeReading(book, readingOf({entry("2026001", "11111"), entry("2026001", "99999")}), {});
    EXPECT_EQ(summary.text(), "新增 1，未变 0，冲突 1，拒绝 0");
    ASSERT_EQ(book.entries.size(), 1u);
    EXPECT_EQ(book.entries[0].number, "11111");
}

TEST(DrawBookMerge, ImportExportAndImportAgainChangesNothing) {
    // A tab-separated history with a trial-number column and one empty date. Merging it into an
    // empty book adds all three.
    const std::string history = "期号\t日期\t号码\t试机号\n"
                                "2026001\t2026-01-01\t01234\t111\n"
                                "2026002\t2026-01-02\t56789\t222\n"
                                "2026003\t\t00000\t333\n";
    const files::Result<ImportReading> first = readImport(history);
    ASSERT_TRUE(first) << first.reason();
    Book book;
    EXPECT_EQ(mergeReading(book, *first, {}).text(), "新增 3，未变 0，冲突 0，拒绝 0");
    ASSERT_TRUE(putEntry(book, entry("2026004", "44444", "2026-01-04", Source::Typed)));

    // Exporting and re-importing, even with both replace flags on, must report every entry
    // unchanged and leave the book identical.
    const std::string csv = exportCsv(book);
    const files::Result<ImportReading> again = readImport(csv);
    ASSERT_TRUE(again) << again.reason();
    const Book before = book;
    EXPECT_EQ(mergeReading(book, *again, {true, true}).text(), "新增 0，未变 4，冲突 0，拒绝 0");
    EXPECT_EQ(book, before);

    // Into an empty book the export gives the same draws and dates.
    Book fresh;
    mergeReading(fresh, *again, {});
    ASSERT_EQ(fresh.entries.size(), before.entries.size());
    // Only issue, number and date are compared here, not the source.
    for (std::size_t i = 0; i < fresh.entries.size(); ++i) {
        EXPECT_EQ(fresh.entries[i].issue, before.entries[i].issue);
        EXPECT_EQ(fresh.entries[i].number, before.entries[i].number);
        EXPECT_EQ(fresh.entries[i].date, before.entries[i].date);
    }
}

// putEntry keeps entries ordered by issue: 2026001 comes first though it was put second. It widens
// "26001" to "2026001", and it replaces an existing issue's number and date. latest gives the
// highest issue, and find gives nullptr for an absent issue.
TEST(DrawBookEdit, PutsAndRemovesEntriesRefusingBadOnesByName) {
    Book book;
    ASSERT_TRUE(putEntry(book, entry("2026003", "33333", {}, Source::Typed)));
    ASSERT_TRUE(putEntry(book, entry("26001", "11111")));
    ASSERT_TRUE(putEntry(book, entry("2026003", "30303", "2026-01-03", Source::Typed)));
    ASSERT_EQ(book.entries.size(), 2u);
    EXPECT_EQ(book.entries[0].issue, "2026001");
    EXPECT_EQ(*book.find("2026003"), entry("2026003", "30303", "2026-01-03", Source::Typed));
    EXPECT_EQ(book.latest()->issue, "2026003");
    EXPECT_EQ(book.find("2026002"), nullptr);

    const std::pair<DrawEntry, std::string> bad[] = {
        {entry("2026x01", "12345"), "期号 2026x01"},
        {entry("1234", "12345"), "期号 1234"},
        {entry("1234567890123", "12345"), "期号 1234567890123"},
        {entry("2026004", "123456"), "号码 123456"},
        {entry("2026004", "12345", "2026-13-01"), "日期 2026-13-01"},
    };
    // Each bad entry must be refused with its field and value named, and the book must still hold
    // its 2 entries afterwards.
    for (const auto& [e, named] : bad) {
        const files::Result<void> put = putEntry(book, e);
        ASSERT_FALSE(put) << named;
        EXPECT_NE(put.reason().find(named), std::string::npos) << put.reason();
    }
    EXPECT_EQ(book.entries.size(), 2u);

    // removeEntry accepts the short form "26001" for 2026001. A second removal of the same issue
    // fails with a reason naming it.
    ASSERT_TRUE(removeEntry(book, "26001"));
    const files::Result<void> again = removeEntry(book, "2026001");
    ASSERT_FALSE(again);
    EXPECT_EQ(again.reason(), "开奖数据中没有期号 2026001");
    EXPECT_EQ(book.entries.size(), 1u);
    EXPECT_EQ(Book{}.latest(), nullptr);
}

// Seven-digit issues are numbered within a year, and eleven-digit issues within a day.
// Twelve-digit issues are not checked for gaps.
TEST(DrawBookContinuity, ReportsGapsWithinEachYearAndDayAndDatesGoingBack) {
    Book book;
    book.entries = {
        // 2025: 001 to 003 missing before 004, nothing after the highest is invented.
        entry("2025004", "00000", "2025-12-30"), entry("2025005", "00000", "2025-12-31"),
        // 2026: 002 missing; 003's date goes back before 001's.
        entry("2026001", "00000", "2026-01-02"), entry("2026003", "00000", "2026-01-01"),
        // Issues of a day: 20260105 002 missing, the next day starts again at 001.
        entry("20260105001", "00000"), entry("20260105003", "00000"), entry("20260106001", "00000"),
        // Other forms are not numbered within a period.
        entry("202601050001", "00000")};
    // 2025004 being the year's first issue makes 001 to 003 missing. Nothing after 2025005 is
    // reported. 2026003 is dated 01-01, before 2026001's 01-02, so it is the one date going back.
    // text(2) names at most two missing issues and then an ellipsis, while still giving the full
    // count.
    const Continuity report = checkContinuity(book);
    EXPECT_EQ(report.missing, (std::vector<std::string>{"2025001", "2025002", "2025003", "2026002",
                                                        "20260105002"}));
    EXPECT_EQ(report.missingCount, 5u);
    EXPECT_EQ(report.datesBackwards, std::vector<std::string>{"2026003"});
    EXPECT_FALSE(report.clean());
    EXPECT_EQ(report.text(2), "缺 5 期：2025001、2025002…；日期倒退 1 处：2026003");

    // An entry with no date between two dated ones does not count as a date going back.
    Book whole;
    whole.entries = {entry("2026001", "00000", "2026-01-01"), entry("2026002", "00000"),
                     entry("2026003", "00000", "2026-01-03")};
    EXPECT_TRUE(checkContinuity(whole).clean());
    EXPECT_EQ(checkContinuity(whole).text(), "连续");
}

TEST(DrawBookContinuity, NamesABoundedNumberOfMissingIssuesAndCountsAll) {
    Book book;
    // The loops add 336 days (12 months of 28 days), each with only issue 999, so every day misses
    // 001 to 998: 336 × 998 = 335,328 missing. The day-major loop order does not sort by issue
    // text, so the entries are sorted before the check.
    for (int day = 1; day <= 28; ++day) {
        for (int month = 1; month <= 12; ++month) {
            char issue[16];
            std::snprintf(issue, sizeof issue, "2026%02d%02d999", month, day);
            book.entries.push_back(entry(issue, "00000"));
        }
    }
    std::sort(book.entries.begin(), book.entries.end(),
              [](const DrawEntry& a, const DrawEntry& b) { return a.issue < b.issue; });
    const Continuity report = checkContinuity(book);
    // Every gap is counted, but only kMissingNamed issues are listed, starting from the first
    // day's 001.
    EXPECT_EQ(report.missingCount, 28u * 12u * 998u);
    EXPECT_EQ(report.missing.size(), kMissingNamed);
    EXPECT_EQ(report.missing.front(), "20260101001");
}

TEST(DrawBookCsv, ExportsEveryEntryWithItsSource) {
    Book book;
    book.entries = {entry("2026001", "01234", "2026-01-01"),
                    entry("2026002", "56789", {}, Source::Typed)};
    // A missing date becomes an empty CSV field, and the source is written as a word.
    EXPECT_EQ(exportCsv(book), "期号,号码,日期,来源\n2026001,01234,2026-01-01,导入\n"
                               "2026002,56789,,手工\n");
}

using DrawBookFile = Folder;

TEST_F(DrawBookFile, UpdatesWriteTheBookAndDryRunsOrFailedChangesWriteNothing) {
    // defaultBookPath puts draws.txt in the folder, with or without a trailing slash. Loading a
    // book that does not exist yet gives an empty book and an empty stamp.
    const BookFile file(defaultBookPath(folder_.string()));
    EXPECT_EQ(file.path(), path("draws.txt"));
    EXPECT_EQ(defaultBookPath(folder_.string() + "/"), path("draws.txt"));
    ASSERT_TRUE(file.load());
    EXPECT_TRUE(file.load()->entries.empty());
    EXPECT_EQ(file.stamp(), "");

    const auto add = [](std::string issue) {
        return [issue](Book& book) { return putEntry(book, entry(issue, "12345")); };
    };
    // A successful update writes the whole book text, after which the stamp is no longer empty.
    ASSERT_TRUE(file.update(add("2026002")));
    const std::string written = contents(file.path());
    EXPECT_EQ(written, "Zorvane 开奖数据 1\n2026002 12345 - 导入\n");
    const std::string stamp = file.stamp();
    EXPECT_NE(stamp, "");

    // A dry run (second argument true) returns the changed book with both entries. A failing
    // change clears the book and then returns a Failure, whose reason is passed through. Neither
    // one changes the file's bytes or its stamp.
    const files::Result<Book> dry = file.update(add("2026001"), true);
    ASSERT_TRUE(dry);
    EXPECT_EQ(dry->entries.size(), 2u);
    const files::Result<Book> failed = file.update([](Book& book) -> files::Result<void> {
        book.entries.clear();
        return files::Failure{0, "不要了"};
    });
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.reason(), "不要了");
    EXPECT_EQ(contents(file.path()), written);
    EXPECT_EQ(file.stamp(), stamp);

    // A real update after them writes again, so the stamp changes and both entries are loaded.
    ASSERT_TRUE(file.update(add("2026001")));
    EXPECT_NE(file.stamp(), stamp);
    EXPECT_EQ(file.load()->entries.size(), 2u);
}

TEST_F(DrawBookFile, ADamagedBookIsSetAsideNeverOverwritten) {
    const BookFile file(path("draws.txt"));
    // The third line has only two fields, which makes the book unreadable.
    const std::string damaged = "Zorvane 开奖数据 1\n2026001 12345 - 导入\n2026002 12\n";
    ASSERT_EQ(files::writeWholeFile(file.path(), damaged), 0);

    const files::Result<Book> load = file.load();
    ASSERT_FALSE(load);
    const std::vector<std::string> after = names();
    const auto copy = std::find_if(after.begin(), after.end(), [](const std::string& name) {
        return name.starts_with("draws.txt.") && name.ends_with(".bad");
    });
    ASSERT_NE(copy, after.end()) << load.reason();
    EXPECT_NE(load.reason().find("第3行"), std::string::npos) << load.reason();
    EXPECT_NE(load.reason().find(path(*copy)), std::string::npos) << load.reason();
    EXPECT_EQ(contents(path(*copy)), damaged);
    EXPECT_FALSE(fs::exists(file.path()));

    // The next change starts from an empty book; the copy is left as it was.
    ASSERT_TRUE(file.update([](Book& book) { return putEntry(book, entry("2026009", "99999")); }));
    EXPECT_EQ(contents(path(*copy)), damaged);
}

TEST_F(DrawBookFile, ABookOfALaterVersionIsLeftAlone) {
    const BookFile file(path("draws.txt"));
    // Version 7 with an extra field on its entry line is a newer format.
    const std::string newer = "Zorvane 开奖数据 7\n2026001 12345 - 导入 多了一项\n";
    ASSERT_EQ(files::writeWholeFile(file.path(), newer), 0);
    ASSERT_FALSE(file.load());
    // update refuses with a reason about a newer version, leaves the bytes as they were and makes
    // no .bad copy. The only other name in the folder is the lock file.
    const files::Result<Book> update =
        file.update([](Book& book) { return putEntry(book, entry("2026002", "12345")); });
    ASSERT_FALSE(update);
    EXPECT_NE(update.reason().find("较新版本"), std::string::npos) << update.reason();
    EXPECT_EQ(contents(file.path()), newer);
    EXPECT_EQ(names(), (std::vector<std::string>{"draws.txt", "draws.txt.lock"}));
}

TEST_F(DrawBookFile, AFileTooLargeForABookIsSetAside) {
    const BookFile file(path("draws.txt"));
    // One byte over kBookLimit is moved aside as .bad without being parsed, and draws.txt is gone.
    ASSERT_EQ(files::writeWholeFile(file.path(), std::string(kBookLimit + 1, 'x')), 0);
    const files::Result<Book> load = file.load();
    ASSERT_FALSE(load);
    EXPECT_NE(load.reason().find(".bad"), std::string::npos) << load.reason();
    EXPECT_FALSE(fs::exists(file.path()));
}

TEST_F(DrawBookFile, WritersInParallelLoseNoEntry) {
    // Threads and processes, each changing the book through a BookFile of its own.
    const std::string book = path("draws.txt");
    // Writer who puts issues "20" + (20 + who) + 001 to 025. For example, who 0 puts 2020001 to
    // 2020025 and who 3 puts 2023001 to 2023025. The four writers never share a year, so the final
    // book must hold 100 entries with no gaps. Eight bytes hold the seven digits and the
    // terminating null.
    constexpr int kEach = 25;
    const auto writer = [book](int who) {
        const BookFile file(book);
        for (int i = 0; i < kEach; ++i) {
            char issue[8];
            std::snprintf(issue, sizeof issue, "20%02d%03d", 20 + who, i + 1);
            if (!file.update([&](Book& b) { return putEntry(b, entry(issue, "12345")); })) {
                return false;
            }
        }
        return true;
    };
    std::vector<pid_t> children;
    // Both children are forked before any thread starts, so each child is a copy of a
    // single-threaded process. A child leaves through _exit with 0 or 1, which skips the exit
    // handlers it inherited from the test process.
    for (int who = 0; who < 2; ++who) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::_exit(writer(who) ? 0 : 1);
        }
        children.push_back(child);
    }
    bool threadsOk[2] = {false, false};
    std::thread first([&] { threadsOk[0] = writer(2); });
    std::thread second([&] { threadsOk[1] = writer(3); });
    first.join();
    second.join();
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_TRUE(threadsOk[0] && threadsOk[1]);
    const files::Result<Book> result = BookFile(book).load();
    ASSERT_TRUE(result) << result.reason();
    // 4 writers times kEach entries: a lost update would show up as a short count or a gap.
    EXPECT_EQ(result->entries.size(), 4u * kEach);
    EXPECT_TRUE(checkContinuity(*result).clean());
}

} // namespace
} // namespace zorvane::draws

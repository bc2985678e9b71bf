/*
 * Checks a draw book editor working over a store: adding, changing, removing and importing draws,
 * each with its answer kind, note and undo caption, and undoing them. Each test wraps a
 * BookInMemory or BookFileStore in a BookEditor and reads the store's book through lines(), so
 * what is checked is what the editor wrote to the store, not only its own copy. Each change that
 * alters the book adds one undo step, and undo takes the latest step. Undo refuses when that draw
 * has changed since, and the editor notices changes made through another editor, another store or
 * the file.
 */
#include "draw_reading_support.h"
#include "draws/book_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

namespace zorvane::draws {
namespace {

using Kind = BookAnswer::Kind;

// Builds an entry whose source is Source::Typed; the date defaults to empty, which lines() shows
// as "-".
DrawEntry typed(std::string issue, std::string number, std::string date = {}) {
    return {std::move(issue), std::move(number), std::move(date), Source::Typed};
}

using test::readingOf;

// Each entry as "ISSUE NUMBER DATE SOURCE", oldest first.
std::vector<std::string> lines(const Book& book) {
    // An empty date prints as "-", so an undated typed draw reads "2026001 12345 - 手工".
    std::vector<std::string> out;
    for (const DrawEntry& e : book.entries) {
        out.push_back(e.issue + " " + e.number + " " + (e.date.empty() ? "-" : e.date) + " " +
                      std::string(sourceName(e.source)));
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(BookEditor, RetypingKeepsTheDateAndAsksOnlyWhenTheNumberDiffers) {
    BookInMemory store;
    BookEditor editor(store);
    // The issue is typed as "26001" but is noted and stored as 2026001, so the retypes below with
    // "2026001" reach this same entry.
    ASSERT_EQ(editor.put(typed("26001", "12345", "2026-01-01"), false).kind, Kind::Done);
    EXPECT_EQ(editor.note(), "已添加第 2026001 期：12345 2026-01-01 手工");
    EXPECT_EQ(editor.undoCaption(), "撤销添加");

    // The same number again, without a date: nothing to change, and no undo step for it.
    const BookAnswer same = editor.put(typed("2026001", "12345"), false);
    EXPECT_EQ(same.kind, Kind::Unchanged);
    EXPECT_EQ(lines(store.book()), Lines{"2026001 12345 2026-01-01 手工"});

    // A different number without confirmation is answered with Ask and leaves the store as it was;
    // only the put with true replaces it, and the stored date 2026-01-01 survives although the
    // retype gave none.
    const BookAnswer asked = editor.put(typed("2026001", "54321"), false);
    EXPECT_EQ(asked.kind, Kind::Ask);
    EXPECT_EQ(asked.text, "第 2026001 期已有号码 12345，替换为 54321 吗？");
    EXPECT_EQ(lines(store.book()), Lines{"2026001 12345 2026-01-01 手工"});

    ASSERT_EQ(editor.put(typed("2026001", "54321"), true).kind, Kind::Done);
    EXPECT_EQ(lines(store.book()), Lines{"2026001 54321 2026-01-01 手工"});
    EXPECT_EQ(editor.undoCaption(), "撤销修改");

    // Steps come off newest first: the first undo restores 12345, the second takes out the add and
    // leaves the book empty, and a third finds nothing left and is refused.
    ASSERT_EQ(editor.undo().kind, Kind::Done);
    EXPECT_EQ(lines(store.book()), Lines{"2026001 12345 2026-01-01 手工"});
    EXPECT_EQ(editor.note(), "已撤销修改");
    ASSERT_EQ(editor.undo().kind, Kind::Done);
    EXPECT_TRUE(store.book().entries.empty());
    EXPECT_FALSE(editor.canUndo());
    EXPECT_EQ(editor.undo().kind, Kind::Refused);
}

TEST(BookEditor, BadEntriesAndMissingIssuesAreRefusedByName) {
    BookInMemory store;
    BookEditor editor(store);
    struct Case {
        DrawEntry entry;
        std::string named;
    };
    // Each case names the faulty field: a four-digit number, a letter in the issue, and a date
    // that is not in the calendar. They are refused even with confirmation true, and the refusal
    // becomes the note.
    for (const Case& c :
         {Case{typed("2026001", "1234"), "1234"}, Case{typed("20x6001", "12345"), "20x6001"},
          Case{typed("2026001", "12345", "2026-02-30"), "2026-02-30"}}) {
        const BookAnswer answer = editor.put(c.entry, true);
        EXPECT_EQ(answer.kind, Kind::Refused);
        EXPECT_NE(answer.text.find(c.named), std::string::npos) << answer.text;
        EXPECT_EQ(editor.note(), answer.text);
    }
    // A refused remove, like the refused puts above it, adds no undo step.
    const BookAnswer gone = editor.remove({"2026009"});
    EXPECT_EQ(gone.kind, Kind::Refused);
    EXPECT_EQ(gone.text, "开奖数据中没有期号 2026009");
    EXPECT_FALSE(editor.canUndo());
}

TEST(BookEditor, RemovingPassesOverIssuesAlreadyGoneAndUndoesWhole) {
    BookInMemory store;
    BookEditor editor(store);
    editor.put(typed("2026001", "11111"), false);
    editor.put(typed("2026002", "22222"), false);
    editor.put(typed("2026003", "33333"), false);
    // 2026007 was never added and is passed over, so the caption counts 2 removals; a single undo
    // brings both back, giving 3 entries.
    const BookAnswer removed = editor.remove({"2026001", "2026003", "2026007"});
    ASSERT_EQ(removed.kind, Kind::Done);
    EXPECT_EQ(editor.undoCaption(), "撤销删除 2 期");
    EXPECT_EQ(lines(store.book()), Lines{"2026002 22222 - 手工"});
    ASSERT_EQ(editor.undo().kind, Kind::Done);
    EXPECT_EQ(store.book().entries.size(), 3u);
}

TEST(BookEditor, AnImportIsOneUndoStepAndAnImportOfNothingNewIsNone) {
    BookInMemory store;
    BookEditor editor(store);
    editor.put(typed("2026001", "12345"), false);
    const ImportReading file = readingOf({{"2026001", "54321", "2026-01-01", Source::Imported},
                                          {"2026002", "22222", "2026-01-02", Source::Imported}});
    // 2026002 is new and 2026001 conflicts (12345 against 54321) and is replaced, hence "新增 1，冲突
    // 1" and replaced 1.
    const BookAnswer imported = editor.import(file, {true, true});
    ASSERT_EQ(imported.kind, Kind::Done);
    EXPECT_EQ(imported.text, "导入完成：新增 1，未变 0，冲突 1，拒绝 0");
    EXPECT_EQ(imported.merged.replaced, 1u);
    EXPECT_EQ(editor.undoCaption(), "撤销导入");

    // Both draws now match the file, so the import is Unchanged and adds no step; the caption
    // still names the first import.
    const BookAnswer again = editor.import(file, {true, true});
    EXPECT_EQ(again.kind, Kind::Unchanged);
    EXPECT_EQ(again.text, "导入完成：新增 0，未变 2，冲突 0，拒绝 0");
    EXPECT_EQ(editor.undoCaption(), "撤销导入");

    // Undoing the import takes out 2026002 and restores 12345 without a date, and the caption
    // falls back to the earlier add.
    ASSERT_EQ(editor.undo().kind, Kind::Done);
    EXPECT_EQ(lines(store.book()), Lines{"2026001 12345 - 手工"});
    EXPECT_EQ(editor.undoCaption(), "撤销添加");
}

// A draw changed since a step, by anyone, is never undone away: the undo says which issue
// changed and how, changes nothing, and lets the step go so that earlier ones can be reached.
TEST(BookEditor, AnUndoNeverTakesADrawChangedSince) {
    struct Case {
        const char* name;
        void (*elsewhere)(BookInMemory&);
        const char* now;
    };
    const Case cases[] = {
        {"an import replaced it",
         [](BookInMemory& store) {
             // Each case alters 2025195 behind the first editor's back, through a second editor or
             // by replacing the store's whole book.
             BookEditor other(store);
             other.import(readingOf({{"2025195", "54321", {}, Source::Imported}}), {true, true});
         },
         "现为 54321 导入"},
        {"another program took it out and added another",
         [](BookInMemory& store) {
             BookEditor other(store);
             other.remove({"2025195"});
             other.put(typed("2025195", "99999"), false);
         },
         "现为 99999 手工"},
        {"the whole book was replaced", [](BookInMemory& store) { store.replace({}); },
         "现已没有这一期"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookInMemory store;
        BookEditor editor(store);
        editor.put(typed("2025194", "00000"), false);
        editor.put(typed("2025195", "12345"), false);
        c.elsewhere(store);
        const Book before = store.book();
        // True because the store differs from what the editor last read.
        EXPECT_TRUE(editor.reloadIfChanged());

        const BookAnswer undone = editor.undo();
        EXPECT_EQ(undone.kind, Kind::Refused);
        EXPECT_EQ(undone.text, std::string("未撤销添加：第 2025195 期此后已改动（") + c.now +
                                   "），开奖数据未改动");
        EXPECT_EQ(editor.note(), undone.text);
        EXPECT_EQ(store.book(), before);
        EXPECT_EQ(editor.book(), before);
        EXPECT_EQ(editor.undoCaption(), "撤销添加"); // the add of 2025194
    }
}

TEST(BookEditor, RowsAreNewestFirstAndTheStatusCountsThem) {
    BookInMemory store;
    BookEditor editor(store);
    // An empty book gets a hint instead of counts, and it has no rows.
    EXPECT_EQ(editor.statusText(), "开奖数据为空：用 导入… 读入历史文件，或 添加… 录入一期");
    EXPECT_EQ(editor.row(0), nullptr);
    editor.put(typed("2026001", "11111"), false);
    editor.put(typed("2026003", "33333"), false);
    // The status gives the count, the issue range from oldest to newest, and each gap inside that
    // range, here 2026002.
    EXPECT_EQ(editor.statusText(), "共 2 期，第 2026001 期至第 2026003 期；缺 1 期：2026002");
    ASSERT_NE(editor.row(0), nullptr);
    EXPECT_EQ(editor.row(0)->issue, "2026003");
    EXPECT_EQ(editor.row(1)->issue, "2026001");
    EXPECT_EQ(editor.row(2), nullptr);
    // rowOfIssue uses the same newest-first order as row(), so 2026001 is row 1; an issue not in
    // the book gives nullopt.
    EXPECT_EQ(rowOfIssue(editor.book(), "2026001"), 1u);
    EXPECT_EQ(rowOfIssue(editor.book(), "2026002"), std::nullopt);
}

// Over the book file: each editor starts from the file as it is, so two of them (two windows,
// or a window and the command line) never drop each other's draws, and a change by the other
// is noticed.
TEST(BookEditor, TwoEditorsOfOneFileKeepEachOthersDraws) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "zorvane_editor_XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so it writes into folder's buffer; a null
    // result means no folder was made.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/draws.txt";
    BookFileStore first(path);
    BookFileStore second(path);
    BookEditor one(first);
    BookEditor two(second);
    ASSERT_TRUE(one.reload());
    ASSERT_TRUE(two.reload());
    EXPECT_FALSE(one.reloadIfChanged());

    one.put(typed("2026001", "11111"), false);
    // two's put starts from the file as one left it, so 2026001 is kept beside 2026002.
    two.put(typed("2026002", "22222"), false);
    EXPECT_TRUE(one.reloadIfChanged());
    EXPECT_EQ(one.note(), "开奖数据已在别处修改，已重新载入");
    EXPECT_EQ(lines(one.book()), (Lines{"2026001 11111 - 手工", "2026002 22222 - 手工"}));

    // One's undo takes out only its own add; reading the file directly shows two's draw still
    // there.
    ASSERT_EQ(one.undo().kind, Kind::Done);
    EXPECT_EQ(lines(*first.file().read()), Lines{"2026002 22222 - 手工"});
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zorvane::draws

#pragma once
// 开奖数据's editor: what the player does to the draw book (add or correct a draw, delete draws,
// import a file, undo) and what the front ends show of it (the rows newest first, the status
// line, the note under the table, the 撤销 caption). The window, the page and the command line
// each hold one over the store they keep the book in, and only forward and draw.
//
// Every change goes through the store: the book is read as it is at that moment, changed and
// written back, so that a change made elsewhere in the meantime is kept. An undo step keeps
// each issue it touched as it was before and as it was left; it is undone only while every one
// of those issues is still as it was left. When another program, a second window or an import
// changed one since, the undo says so and changes nothing: a draw changed since is never lost
// to an undo.

#include "draws/draw_book.h"
#include "draws/draw_import.h"
#include "files/result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::draws {

// Where a book is kept.
class BookStore {
public:
    virtual ~BookStore() = default;
    // The book as the store holds it now.
    virtual files::Result<Book> load() = 0;
    // Re-reads the book, hands it to `change`, and keeps it when `change` succeeded, all at once
    // with respect to any other writer; gives the book as it then stands.
    virtual files::Result<Book> update(const BookFile::Change& change) = 0;
    // Changes whenever the book is written, here or elsewhere.
    virtual std::string stamp() const = 0;
};

// A book kept in its file, changed under the file's lock (BookFile::update()).
class BookFileStore final : public BookStore {
public:
    explicit BookFileStore(std::string path) : file_(std::move(path)) {}
    const BookFile& file() const { return file_; }

    files::Result<Book> load() override { return file_.load(); }
    files::Result<Book> update(const BookFile::Change& change) override {
        return file_.update(change);
    }
    std::string stamp() const override { return file_.stamp(); }

private:
    BookFile file_;
};

// A book kept in memory by a front end that stores it itself (the page keeps its text).
class BookInMemory final : public BookStore {
public:
    const Book& book() const { return book_; }
    // Puts `book` in place of what is held, as when the front end reads its stored copy.
    void replace(Book book);

    files::Result<Book> load() override { return book_; }
    files::Result<Book> update(const BookFile::Change& change) override;
    std::string stamp() const override { return std::to_string(writes_); }

private:
    Book book_;
    unsigned long long writes_ = 0;
};

// The entry on table row `row` of `book` shown newest first; null past the end.
const DrawEntry* entryOnRow(const Book& book, std::size_t row);
// The table row of `issue`, newest first; none when the book does not hold it.
std::optional<std::size_t> rowOfIssue(const Book& book, std::string_view issue);

// The line under the table: "共 N 期，第 A 期至第 B 期；" and the continuity check, or how to
// fill an empty book.
std::string bookStatusText(const Book& book);

// What an action of the editor came to.
struct BookAnswer {
    enum class Kind {
        Done,      // the book changed; `text` says how (also the note)
        Unchanged, // nothing to change; `text` says so (also the note)
        Ask,       // put() would replace another draw: `text` is the question to ask
        Refused,   // nothing changed; `text` says why (also the note)
    };
    Kind kind = Kind::Done;
    std::string text;
    MergeSummary merged; // of import()

    bool changed() const { return kind == Kind::Done; }
};

class BookEditor {
public:
    explicit BookEditor(BookStore& store) : store_(store) {}

    // Reads the book from the store; a store that cannot be read leaves the book empty and
    // says why in the note. Undo steps are kept: they check what they undo when used.
    files::Result<void> reload();
    // Reads the book again when the store was written since it was last read, here or not;
    // true when it was. The note then says it was changed elsewhere.
    bool reloadIfChanged();
    // Forgets every undo step (a book read afresh, not changed here).
    void forgetSteps() { steps_.clear(); }

    const Book& book() const { return book_; }
    std::size_t rowCount() const { return book_.entries.size(); }
    const DrawEntry* row(std::size_t row) const { return entryOnRow(book_, row); }
    std::string statusText() const { return bookStatusText(book_); }
    // What the last action or undo did, or what is wrong with the store; empty when nothing.
    const std::string& note() const { return note_; }
    void clearNote() { note_.clear(); }

    bool canUndo() const { return !steps_.empty(); }
    // "撤销" alone, or naming the step it undoes: "撤销添加", "撤销删除 3 期", "撤销导入".
    std::string undoCaption() const;

    // A draw the player typed (手工), added or replacing the one of its issue. Typed without a
    // date, it keeps the date known for its issue. When its issue holds another number, it asks
    // first (Kind::Ask) unless `replace`; the same draw retyped changes nothing.
    BookAnswer put(DrawEntry typed, bool replace);
    // Deletes the draws of `issues`. Issues the book no longer holds are passed over; when it
    // holds none of them, it is refused naming the first.
    BookAnswer remove(const std::vector<std::string>& issues);
    // Merges a file's reading into the book as it is now, under `rules`; undone as one step.
    BookAnswer import(const ImportReading& reading, const MergeRules& rules);
    // Undoes the last step while every issue it touched is still as it left it; otherwise says
    // which one changed since and changes nothing, and the step is let go.
    BookAnswer undo();

private:
    struct Touched {
        std::string issue;
        std::optional<DrawEntry> before; // none: the issue was not in the book
        std::optional<DrawEntry> after;  // none: the step took it out
    };
    struct UndoStep {
        std::string name; // "添加", "修改", "删除 N 期", "导入"
        std::vector<Touched> touched;
    };

    // Applies `change` through the store; gives each issue it touched, as it was and as it is.
    files::Result<std::vector<Touched>> apply(const BookFile::Change& change);
    // Ends an action: a step named `name` when it touched something, and the note.
    BookAnswer finish(const std::string& name, std::vector<Touched> touched, std::string doneText,
                      std::string unchangedText);
    BookAnswer refuse(std::string why);
    void show(Book book);

    BookStore& store_;
    Book book_;
    std::string stamp_;
    std::string note_;
    std::vector<UndoStep> steps_;
};

} // namespace zorvane::draws

/*
 * Edits the draw book through a store that applies each change to a copy and keeps it only on
 * success. Every edit goes through apply, which diffs the book before and after by issue into
 * Touched records. finish turns those records into an undo step, and undo replays a step's before
 * values only while each issue still holds its after value. show records the store's stamp so that
 * reloadIfChanged can tell when the book was changed elsewhere.
 */
#include "draws/book_editor.h"

#include <algorithm>
#include <utility>

namespace zorvane::draws {

namespace {

// "12345 2026-01-03 导入", the date left out when not known.
std::string entryText(const DrawEntry& entry) {
    std::string text = entry.number;
    if (!entry.date.empty()) {
        text += " " + entry.date;
    }
    return text + " " + std::string(sourceName(entry.source));
}

// True when both are absent, or when both are present and equal.
bool sameEntry(const std::optional<DrawEntry>& a, const DrawEntry* b) {
    return a ? b != nullptr && *b == *a : b == nullptr;
}

} // namespace

void BookInMemory::replace(Book book) {
    book_ = std::move(book);
    ++writes_;
}

// The change runs on a copy, so a failing change leaves book_ untouched; writes_ counts only
// changes that alter the book, and the result is returned either way.
files::Result<Book> BookInMemory::update(const BookFile::Change& change) {
    Book after = book_;
    if (const files::Result<void> changed = change(after); !changed) {
        return changed.failure();
    }
    if (!(after == book_)) {
        book_ = after;
        ++writes_;
    }
    return after;
}

const DrawEntry* entryOnRow(const Book& book, std::size_t row) {
    const std::size_t count = book.entries.size();
    // Rows count from the end: with three entries row 0 is entries[2], row 2 is entries[0] and row
    // 3 gives nullptr.
    return row < count ? &book.entries[count - 1 - row] : nullptr;
}

std::optional<std::size_t> rowOfIssue(const Book& book, std::string_view issue) {
    const DrawEntry* found = book.find(issue);
    if (found == nullptr) {
        return std::nullopt;
    }
    // The inverse of entryOnRow: the distance from the last entry, which needs find to point into
    // book.entries.
    return static_cast<std::size_t>(&book.entries.back() - found);
}

std::string bookStatusText(const Book& book) {
    const auto& entries = book.entries;
    if (entries.empty()) {
        return "开奖数据为空：用 导入… 读入历史文件，或 添加… 录入一期";
    }
    return "共 " + std::to_string(entries.size()) + " 期，第 " + entries.front().issue +
           " 期至第 " + entries.back().issue + " 期；" + checkContinuity(book).text();
}

files::Result<void> BookEditor::reload() {
    files::Result<Book> loaded = store_.load();
    if (!loaded) {
        // On failure the note holds the reason and an empty book is shown, which also takes the
        // current stamp.
        note_ = loaded.reason();
        show({});
        return loaded.failure();
    }
    show(std::move(*loaded));
    return {};
}

bool BookEditor::reloadIfChanged() {
    if (store_.stamp() == stamp_) {
        return false;
    }
    // True is returned whenever the stamp differed, even if the reload failed; the note is then
    // the failure reason, since only success overwrites it.
    if (reload()) {
        note_ = "开奖数据已在别处修改，已重新载入";
    }
    return true;
}

void BookEditor::show(Book book) {
    book_ = std::move(book);
    // Taking the stamp here keeps this editor's own writes from looking like changes made
    // elsewhere.
    stamp_ = store_.stamp();
}

std::string BookEditor::undoCaption() const {
    return steps_.empty() ? "撤销" : "撤销" + steps_.back().name;
}

files::Result<std::vector<BookEditor::Touched>> BookEditor::apply(const BookFile::Change& change) {
    std::vector<Touched> touched;
    files::Result<Book> after = store_.update([&](Book& book) -> files::Result<void> {
        touched.clear(); // a store may try again
        const Book before = book;
        if (files::Result<void> changed = change(book); !changed) {
            return changed;
        }
        // Both books ascend by issue: one walk finds every issue added, taken out or changed.
        const auto& was = before.entries;
        const auto& now = book.entries;
        std::size_t i = 0;
        std::size_t j = 0;
        // A side that is used up counts as larger, so the rest of the other side is all removals
        // or all additions. Example: was {1001, 1002}, now {1002, 1003} gives 1001 removed, 1002
        // only if its entry differs, and 1003 added.
        while (i < was.size() || j < now.size()) {
            const int order = i == was.size()   ? 1
                              : j == now.size() ? -1
                                                : compareIssues(was[i].issue, now[j].issue);
            if (order < 0) {
                touched.push_back({was[i].issue, was[i], std::nullopt});
                ++i;
            } else if (order > 0) {
                touched.push_back({now[j].issue, std::nullopt, now[j]});
                ++j;
            } else {
                if (!(was[i] == now[j])) {
                    touched.push_back({was[i].issue, was[i], now[j]});
                }
                ++i;
                ++j;
            }
        }
        return {};
    });
    if (!after) {
        return after.failure();
    }
    // Showing the stored result also takes the new stamp.
    show(std::move(*after));
    return touched;
}

BookAnswer BookEditor::finish(const std::string& name, std::vector<Touched> touched,
                              std::string doneText, std::string unchangedText) {
    BookAnswer answer;
    // A change with no effect gives no undo step.
    if (touched.empty()) {
        answer.kind = BookAnswer::Kind::Unchanged;
        answer.text = std::move(unchangedText);
    } else {
        steps_.push_back({name, std::move(touched)});
        answer.text = std::move(doneText);
    }
    note_ = answer.text;
    return answer;
}

BookAnswer BookEditor::refuse(std::string why) {
    note_ = why;
    return {BookAnswer::Kind::Refused, std::move(why), {}};
}

BookAnswer BookEditor::put(DrawEntry typed, bool replace) {
    typed.source = Source::Typed;
    // An issue that normalizes to nothing is kept as typed.
    if (const std::string issue = normalizedIssue(typed.issue); !issue.empty()) {
        typed.issue = issue;
    }
    std::string question;
    files::Result<std::vector<Touched>> touched = apply([&](Book& book) -> files::Result<void> {
        const DrawEntry* held = book.find(typed.issue);
        DrawEntry entry = typed;
        if (held != nullptr && entry.date.empty()) {
            entry.date = held->date; // a corrected draw keeps the day known for its issue
        }
        // A different number for a held issue fails the change with the question, leaving the book
        // as it was; the caller answers Ask and can call again with replace set.
        if (held != nullptr && held->number != entry.number && !replace) {
            question = "第 " + entry.issue + " 期已有号码 " + held->number + "，替换为 " +
                       entry.number + " 吗？";
            return files::Failure{0, question};
        }
        return putEntry(book, std::move(entry));
    });
    if (!touched) {
        if (!question.empty()) {
            return {BookAnswer::Kind::Ask, question, {}};
        }
        return refuse(touched.reason());
    }
    std::string done;
    std::string name = "添加";
    // A put touches at most the one issue, so the first record tells whether it was added or
    // changed.
    if (!touched->empty()) {
        const Touched& t = touched->front();
        if (t.before) {
            name = "修改";
            done = "已修改第 " + t.issue + " 期：原为 " + entryText(*t.before) + "，现为 " +
                   entryText(*t.after);
        } else {
            done = "已添加第 " + t.issue + " 期：" + entryText(*t.after);
        }
    }
    return finish(name, std::move(*touched), std::move(done),
                  "第 " + typed.issue + " 期未变：开奖数据中已是这一期号码");
}

BookAnswer BookEditor::remove(const std::vector<std::string>& issues) {
    files::Result<std::vector<Touched>> touched = apply([&](Book& book) -> files::Result<void> {
        bool any = false;
        for (const std::string& issue : issues) {
            const std::string normalized = normalizedIssue(issue);
            // Unknown issues are skipped; the change fails only when none of the given issues is
            // held.
            if (!normalized.empty() && book.find(normalized) != nullptr) {
                any = true;
                if (files::Result<void> removed = removeEntry(book, normalized); !removed) {
                    return removed;
                }
            }
        }
        if (!any) {
            return files::Failure{0, "开奖数据中没有期号 " +
                                         (issues.empty() ? std::string() : issues.front())};
        }
        return {};
    });
    if (!touched) {
        return refuse(touched.reason());
    }
    const std::size_t count = touched->size();
    const std::string name = "删除 " + std::to_string(count) + " 期";
    std::string done = count == 1 ? "已删除第 " + touched->front().issue + " 期：" +
                                        entryText(*touched->front().before)
                                  : "已" + name;
    return finish(name, std::move(*touched), std::move(done), {});
}

BookAnswer BookEditor::import(const ImportReading& reading, const MergeRules& rules) {
    MergeSummary merged;
    files::Result<std::vector<Touched>> touched = apply([&](Book& book) -> files::Result<void> {
        // The merge itself never fails the change, and if the store runs it again the last run's
        // summary is the one kept.
        merged = mergeReading(book, reading, rules);
        return {};
    });
    if (!touched) {
        return refuse(touched.reason());
    }
    const std::string text = "导入完成：" + merged.text();
    // The same text is used whether or not the import changed anything.
    BookAnswer answer = finish("导入", std::move(*touched), text, text);
    answer.merged = std::move(merged);
    return answer;
}

BookAnswer BookEditor::undo() {
    if (steps_.empty()) {
        return refuse("没有可撤销的修改");
    }
    const UndoStep& step = steps_.back();
    std::string changedSince;
    files::Result<std::vector<Touched>> touched = apply([&](Book& book) -> files::Result<void> {
        // Every issue first: an undo applies whole or not at all.
        for (const Touched& t : step.touched) {
            const DrawEntry* now = book.find(t.issue);
            if (!sameEntry(t.after, now)) {
                changedSince = "未撤销" + step.name + "：第 " + t.issue + " 期此后已改动（" +
                               (now != nullptr ? "现为 " + entryText(*now) : "现已没有这一期") +
                               "），开奖数据未改动";
                return files::Failure{0, changedSince};
            }
        }
        for (const Touched& t : step.touched) {
            files::Result<void> done =
                t.before ? putEntry(book, *t.before) : removeEntry(book, t.issue);
            if (!done) {
                return done;
            }
        }
        return {};
    });
    if (!touched) {
        if (!changedSince.empty()) {
            steps_.pop_back(); // it can no longer be undone as it was made
        }
        return refuse(touched.reason()); // a store that failed keeps the step to try again
    }
    // The name is copied first because step refers into steps_ and pop_back destroys it.
    const std::string name = step.name;
    steps_.pop_back();
    // Undo itself pushes no new step, so it cannot be undone.
    BookAnswer answer{BookAnswer::Kind::Done, "已撤销" + name, {}};
    note_ = answer.text;
    return answer;
}

} // namespace zorvane::draws

/*
 * Implements the draws commands and bookPath. Reading commands load the book through loadBook;
 * changing ones go through bookToChange, which makes the default data folder first, and then
 * either changeBook, which applies a change function to the book, or editBook, which hands the
 * book's editor to an action. Usage mistakes are found before the book is touched, and a failed
 * read or write becomes a refusal. Reports name up to kNamed items and count the rest.
 */
#include "cli/commands.h"
#include "cli/import_options.h"

#include "draws/book_editor.h"
#include "draws/draw_book.h"
#include "files/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>

namespace zorvane::cli {

namespace {

// How many refused lines, conflicts or issues a report names; the rest are counted.
constexpr std::size_t kNamed = 20;

// The data folder as the window finds it (Qt's application data location for "Zorvane").
std::string dataFolder() {
    // XDG_DATA_HOME is used only when it is an absolute path; otherwise HOME, which must also be
    // absolute, gives the fallback, and neither usable is a usage error that points to --book.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/Zorvane";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        usageError(
            "找不到数据文件夹（未设置 HOME 和 XDG_DATA_HOME），请用 --book 指定开奖数据文件");
    }
    return std::string(home) + "/.local/share/Zorvane";
}

// Makes the folder that will hold the default book, as the window would on its first start.
void makeFolders(const std::string& folder) {
    // Makes each prefix ending before a slash, then the whole path: '/home/u/.local/share/Zorvane'
    // gives '/home', '/home/u' and so on. Searching from index 2 skips the root; an existing
    // folder is fine, any other mkdir failure refuses.
    for (std::size_t slash = 1; slash != std::string::npos;) {
        slash = folder.find('/', slash + 1);
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            refuse("无法建立数据文件夹 " + part + "：" + files::writeErrorReason(errno));
        }
    }
}

// The book to change: its folder made first when it is the default one.
draws::BookFile bookToChange(const ParsedArguments& args) {
    // Folders are made only for the default book; nothing is made for a --book path.
    if (!args.has("--book")) {
        makeFolders(dataFolder());
    }
    return draws::BookFile(bookPath(args));
}

draws::Book loadBook(const ParsedArguments& args) {
    // Reading makes no folders; a book that cannot be read is refused with the reason the read
    // gives.
    files::Result<draws::Book> book = draws::BookFile(bookPath(args)).read();
    if (!book) {
        refuse(book.reason());
    }
    return std::move(*book);
}

// Applies `change` to the book under its lock; a book that cannot be read or written refuses.
draws::Book changeBook(const ParsedArguments& args, const draws::BookFile::Change& change,
                       bool dryRun = false) {
    files::Result<draws::Book> book = bookToChange(args).update(change, dryRun);
    if (!book) {
        refuse(book.reason());
    }
    return std::move(*book);
}

// Does `action` with the book's editor over the book file; a refusal is the command's.
void editBook(const ParsedArguments& args,
              const std::function<draws::BookAnswer(draws::BookEditor&)>& action) {
    draws::BookFileStore store(bookToChange(args).path());
    draws::BookEditor editor(store);
    const draws::BookAnswer answer = action(editor);
    // Only a Refused answer stops the command; any other answer ends it with nothing printed here.
    if (answer.kind == draws::BookAnswer::Kind::Refused) {
        refuse(answer.text);
    }
}

// "2026001 12345", then " 2026-01-01" when the date is known.
void writeEntry(ListWriter& out, const draws::DrawEntry& entry) {
    out.text(entry.issue);
    out.character(' ');
    out.text(entry.number);
    if (!entry.date.empty()) {
        out.character(' ');
        out.text(entry.date);
    }
    out.character('\n');
}

// The single plain argument a command takes, or a usage error naming it.
const std::string& onePlain(const ParsedArguments& args, std::string_view what) {
    // No argument and too many get different messages.
    if (args.plain().size() != 1) {
        usageError(args.plain().empty() ? "须给出" + std::string(what)
                                        : "只能给出一个" + std::string(what));
    }
    return args.plain().front();
}

} // namespace

std::string bookPath(const ParsedArguments& args) {
    if (const std::string* book = args.value("--book")) {
        // The book must be a real path: an empty value or '-' is a usage error.
        if (book->empty() || *book == "-") {
            usageError("--book 须为开奖数据文件的路径");
        }
        return *book;
    }
    return draws::defaultBookPath(dataFolder());
}

namespace {

// Up to kNamed issues, "、" between them, then "等N个" when there are more.
std::string issuesNamed(const std::vector<std::string>& issues) {
    std::string text;
    // Example: 25 issues give the first 20 joined by '、' and then '等25个', the total rather than
    // the rest.
    for (std::size_t i = 0; i < issues.size() && i < kNamed; ++i) {
        text += (i > 0 ? "、" : "") + issues[i];
    }
    if (issues.size() > kNamed) {
        text += "等" + std::to_string(issues.size()) + "个";
    }
    return text;
}

} // namespace

std::string_view DrawsImportCommand::summary() const {
    return "read a history file (text in UTF-8, UTF-16 or GB18030, or JSON) into the draw book: "
           "new issues go in, a conflicting draw keeps the book's unless --replace. Prints "
           "新增 N，未变 N，冲突 N，拒绝 N, then the refused lines and the conflicts; exits with 1 "
           "when any line was refused or a conflict kept the book's draw. Nothing is written "
           "unless the whole file could be read.";
}

std::span<const Option> DrawsImportCommand::options() const {
    static const std::vector<Option> kOptions = [] {
        // Built once; withImportOptions combines FILE with the shared import options, and this
        // command's own options follow.
        std::vector<Option> options = withImportOptions(
            {{"FILE", "", "the history file; - is stdin", Option::Use::Required, true}});
        options.insert(options.end(),
                       {
                           {"--replace", "",
                            "take the file's draw over a conflicting one of the book, typed ones "
                            "too"},
                           {"--dry-run", "", "report what the import would do and write nothing"},
                           kBookOption,
                       });
        return options;
    }();
    return kOptions;
}

void DrawsImportCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    const std::string file = onePlain(args, "历史文件");
    draws::ImportOptions options = importOptions(args);
    const std::string path = bookPath(args); // a usage error before the file is read
    const std::string bytes = readInput(file, io.in, files::kHistoryLimit);
    // The column choice depends on the file's bytes, so it is settled once they are read; a
    // failure is a usage error naming the file.
    if (const files::Result<void> chosen = chooseColumns(args, bytes, options); !chosen) {
        usageError("无法导入 " + file + "：" + chosen.reason());
    }
    // The whole file is read before the book is touched: a file that cannot be read changes
    // nothing, and the book is changed once.
    const files::Result<draws::ImportReading> reading = draws::readImport(bytes, options);
    if (!reading) {
        usageError("无法导入 " + file + "：" + readingProblem(reading.failure()));
    }
    // Only a file with neither draws nor refused lines stops here; refused lines alone go on so
    // that they are reported.
    if (reading->draws.empty() && reading->refused.empty()) {
        refuse(file + " 中没有开奖号码（共 " + std::to_string(reading->lines) + " 行，都已跳过）");
    }
    const bool replace = args.has("--replace");
    const bool dryRun = args.has("--dry-run");
    draws::MergeSummary merged;
    changeBook(
        args,
        [&](draws::Book& book) -> files::Result<void> {
            // Both merge flags follow --replace, and the change always succeeds, so only reading
            // or writing the book can refuse; `merged` is filled through the capture.
            merged = draws::mergeReading(book, *reading, {replace, replace});
            return {};
        },
        dryRun);

    ListWriter& out = io.out;
    out.text(merged.text());
    out.character('\n');
    if (!reading->refused.empty()) {
        std::string refused = draws::describeRefused(reading->refused, kNamed);
        if (!refused.ends_with('\n')) {
            refused += '\n';
        }
        out.text(refused);
    }
    for (std::size_t i = 0; i < merged.conflicts.size() && i < kNamed; ++i) {
        out.text("冲突 " + draws::describeConflict(merged.conflicts[i]) + "\n");
    }
    if (merged.conflicts.size() > kNamed) {
        // Unlike issuesNamed, this counts only the conflicts past the first kNamed.
        out.text("另有" + std::to_string(merged.conflicts.size() - kNamed) + "个冲突\n");
    }
    if (!reading->duplicateIssues.empty()) {
        out.text("文件中重复的期号：" + issuesNamed(reading->duplicateIssues) + "\n");
    }
    if (!reading->issuesOutOfOrder.empty()) {
        out.text("文件中顺序不对的期号：" + issuesNamed(reading->issuesOutOfOrder) + "\n");
    }
    if (!reading->datesBackwards.empty()) {
        out.text("文件中日期倒退的期号：" + issuesNamed(reading->datesBackwards) + "\n");
    }
    if (dryRun) {
        out.text("试运行：开奖数据未改动\n");
    }

    // Kept conflicts are those not replaced: 5 conflicts with 2 replaced leave 3 kept.
    const std::size_t kept = merged.conflicts.size() - merged.replaced;
    if (merged.refused == 0 && kept == 0) {
        return;
    }
    // The report is finished before refuse throws, since the throw skips the finishResult
    // runCommand makes after a run that returns.
    finishResult(out);
    std::string problem;
    if (merged.refused > 0) {
        problem = std::to_string(merged.refused) + " 行未能读入";
    }
    if (kept > 0) {
        // Both problems join into one refusal: 3 refused lines and 2 kept conflicts give one
        // message naming both counts.
        problem += (problem.empty() ? "" : "，") + std::to_string(kept) +
                   " 个冲突保留了开奖数据中的号码（--replace 改用文件中的）";
    }
    refuse(problem);
}

std::string_view DrawsListCommand::summary() const {
    return "print the draw book (开奖数据), one entry a line in ascending order: ISSUE DRAW, then "
           "its date when known.";
}

std::span<const Option> DrawsListCommand::options() const {
    static const std::vector<Option> kOptions = {
        {"--last", "N", "only the newest N entries"},
        kBookOption,
    };
    return kOptions;
}

void DrawsListCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    if (!args.plain().empty()) {
        usageError("多余的参数 '" + args.plain().front() + "'");
    }
    std::size_t last = std::string::npos;
    if (const std::string* given = args.value("--last")) {
        char* end = nullptr;
        // errno is cleared so that ERANGE can only come from this call.
        errno = 0;
        const unsigned long long n = std::strtoull(given->c_str(), &end, 10);
        // A leading '-' is rejected because strtoull would wrap '-5' to a huge value; trailing
        // text, an empty value and 0 are rejected too.
        if (given->empty() || *end != '\0' || given->front() == '-' || errno == ERANGE || n == 0) {
            usageError("--last 须为正整数，而不是 '" + *given + "'");
        }
        last = static_cast<std::size_t>(n);
    }
    const draws::Book book = loadBook(args);
    // Without --last, `last` is npos and every entry prints; 100 entries and --last 5 start at
    // index 95, and an N above the size prints all.
    const std::size_t first = book.entries.size() > last ? book.entries.size() - last : 0;
    for (std::size_t i = first; i < book.entries.size(); ++i) {
        writeEntry(io.out, book.entries[i]);
    }
}

std::string_view DrawsAddCommand::summary() const {
    return "add a draw typed by the player (手工) to the draw book, or correct the draw of an "
           "issue it holds. An import never replaces it unless asked with --replace.";
}

std::span<const Option> DrawsAddCommand::options() const {
    static const std::vector<Option> kOptions = {
        {"ISSUE NUMBER", "", "the issue (5 to 12 digits; YYNNN is read as 20YYNNN) and its draw",
         Option::Use::Required},
        {"--date", "YYYY-MM-DD", "the day of the draw"},
        kBookOption,
    };
    return kOptions;
}

void DrawsAddCommand::run(const ParsedArguments& args, const CommandStreams&) const {
    if (args.plain().size() != 2) {
        usageError(args.plain().size() < 2 ? "须给出期号和号码" : "只能给出期号和号码两项");
    }
    // The date starts empty and is set only from --date; the entry is marked as typed.
    draws::DrawEntry entry{args.plain()[0], args.plain()[1], {}, draws::Source::Typed};
    if (const std::string* date = args.value("--date")) {
        entry.date = *date;
    }
    // The entry is checked before the book is touched: a bad one is the caller's mistake.
    draws::Book check;
    // putEntry into an empty scratch book checks the entry, so a bad issue, number or date is a
    // usage error before the real book is opened.
    if (const files::Result<void> put = draws::putEntry(check, entry); !put) {
        usageError(put.reason());
    }
    // A command asks nothing: the typed draw replaces the issue's, keeping its known date.
    editBook(args, [&](draws::BookEditor& editor) { return editor.put(entry, true); });
}

std::string_view DrawsRemoveCommand::summary() const {
    return "take the draw of an issue out of the draw book.";
}

std::span<const Option> DrawsRemoveCommand::options() const {
    static const std::vector<Option> kOptions = {
        {"ISSUE", "", "the issue whose draw goes", Option::Use::Required},
        kBookOption,
    };
    return kOptions;
}

void DrawsRemoveCommand::run(const ParsedArguments& args, const CommandStreams&) const {
    const std::string issue = onePlain(args, "期号");
    // A Refused answer from remove becomes the command's refusal through editBook.
    editBook(args, [&](draws::BookEditor& editor) { return editor.remove({issue}); });
}

std::string_view DrawsCheckCommand::summary() const {
    return "check that no issue is missing from the draw book: for issues YYYYNNN within each "
           "year, for YYYYMMDDNNN within each day, up to the highest held, and that dates never go "
           "back. Prints 连续, or a line per missing issue (缺 ISSUE) and per date going back "
           "(日期倒退 ISSUE), and then exits with 1.";
}

std::span<const Option> DrawsCheckCommand::options() const {
    static const std::vector<Option> kOptions = {kBookOption};
    return kOptions;
}

void DrawsCheckCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    if (!args.plain().empty()) {
        usageError("多余的参数 '" + args.plain().front() + "'");
    }
    // loadBook refuses before any check when the book cannot be read.
    const draws::Continuity report = draws::checkContinuity(loadBook(args));
    if (report.clean()) {
        io.out.text("连续\n");
        return;
    }
    for (const std::string& issue : report.missing) {
        io.out.text("缺 ");
        io.out.text(issue);
        io.out.character('\n');
    }
    // report.missing may list fewer issues than missingCount; only the difference is printed here,
    // as a count.
    if (report.missingCount > report.missing.size()) {
        io.out.text("另有 ");
        io.out.decimal(report.missingCount - report.missing.size());
        io.out.text(" 期未列出\n");
    }
    for (const std::string& issue : report.datesBackwards) {
        io.out.text("日期倒退 ");
        io.out.text(issue);
        io.out.character('\n');
    }
    // The printed lines are finished before the refusal throws, and report.text(kNamed) becomes
    // the refusal's message.
    finishResult(io.out);
    refuse(report.text(kNamed));
}

std::string_view DrawsExportCommand::summary() const {
    return "write the draw book as a UTF-8 CSV file: 期号,号码,日期,来源, then a line per entry. "
           "- writes to standard output.";
}

std::span<const Option> DrawsExportCommand::options() const {
    static const std::vector<Option> kOptions = {
        {"FILE", "", "the CSV file to write; it is replaced whole", Option::Use::Required},
        kBookOption,
    };
    return kOptions;
}

void DrawsExportCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    const std::string file = onePlain(args, "导出的文件");
    const std::string csv = draws::exportCsv(loadBook(args));
    // '-' sends the CSV to standard output, with no size limit or file write.
    if (file == "-") {
        io.out.text(csv);
        return;
    }
    // Written under the limit a history is read back under, so that it can be imported again.
    if (const files::Result<void> written = files::writeFile(file, csv, files::kHistoryLimit);
        !written) {
        refuse("无法写入 " + file + "：" + written.reason());
    }
}

} // namespace zorvane::cli

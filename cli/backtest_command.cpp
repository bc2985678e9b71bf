#include "cli/commands.h"
#include "cli/draw_positions_option.h"
#include "cli/import_options.h"
#include "cli/run_request.h"

#include "backtest/backtest.h"
#include "draws/draw_book.h"

#include "files/file_io.h"

#include <ostream>

namespace zorvane::cli {

namespace {

// What a refusal adds when part of the output has gone out already.
std::string incomplete(const ListWriter& out) {
    return out.written() > 0 ? "（已写出的部分不完整）" : "";
}

void writeSummary(ListWriter& out, std::size_t hits, std::size_t draws,
                  const SchemeLookup& scheme) {
    out.text("summary\t");
    out.decimal(hits);
    out.character('/');
    out.decimal(draws);
    out.character('\t');
    out.decimal(scheme.coverage());
    out.character('/');
    out.decimal(scheme.universe());
    out.character('\n');
}

// Plays one draw: its line "LABEL\tDRAW\thit|miss" goes out; gives whether the scheme hit it.
bool playDraw(const SchemeLookup& scheme, DrawPositions positions, std::string_view label,
              std::string_view digits, ListWriter& out) {
    const bool hit = scheme.hits(drawNumber(digits, scheme.stars(), positions));
    out.text(label);
    out.character('\t');
    out.text(digits);
    out.text(hit ? "\thit\n" : "\tmiss\n");
    return hit;
}

// The backtest over a draw book's entries, each labelled as a history's record is.
void runOverBook(const RunRequest& request, DrawPositions positions, const std::string& path,
                 ListWriter& out) {
    const files::Result<draws::Book> book = draws::BookFile(path).read();
    if (!book) {
        refuse(book.reason());
    }
    if (book->entries.empty()) {
        refuse("开奖数据 " + path + " 中没有开奖号码");
    }
    const GenerationResult result = runScheme(request);
    const SchemeLookup scheme(result, request.options);
    std::size_t hits = 0;
    for (const HistoryDraw& draw : historyOfBook(book->entries).draws) {
        hits += playDraw(scheme, positions, draw.label, draw.digits, out) ? 1 : 0;
    }
    writeSummary(out, hits, book->entries.size(), scheme);
}

} // namespace

std::string_view BacktestCommand::summary() const {
    return "play the scheme over a history of draws (历史回测): a line LABEL<TAB>DRAW<TAB>hit|miss "
           "per draw, then summary<TAB>HITS/DRAWS<TAB>COVERED/ALL.";
}

std::span<const Option> BacktestCommand::options() const {
    // The import options follow --history, which they qualify; the rows come last.
    static const std::vector<Option> kOptions = withRunOptions({
        {"--history", "FILE",
         "one draw a line, e.g. \"2026001 12345\" or \"2026001,1,2,3,4,5\", or JSON; read "
         "as draws import reads a file, with the options that follow; headers and # comments are "
         "skipped, any other bad line is refused; - is stdin",
         Option::Use::Optional, true},
        kImportOptions[0],
        kImportOptions[1],
        kImportOptions[2],
        kImportOptions[3],
        kImportOptions[4],
        {"--book", "FILE",
         "in place of --history: the draws of a draw book (开奖数据), each labelled with its "
         "issue"},
        kPositionsOption,
    });
    return kOptions;
}

void BacktestCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    const RunRequest request = readRunRequest(args, io.in);
    const DrawPositions positions = drawPositions(args, request.options.stars);
    const std::string* file = args.value("--history");
    if (file != nullptr && args.has("--book")) {
        usageError("--history 和 --book 只能给一个");
    }
    if (file == nullptr && !args.has("--book")) {
        usageError("须给出 --history 开奖历史文件或 --book 开奖数据");
    }
    if (file == nullptr) {
        for (const Option& option : kImportOptions) {
            if (args.has(option.name)) {
                usageError(std::string(option.name) + " 只用于 --history 开奖历史文件");
            }
        }
        runOverBook(request, positions, bookPath(args), io.out);
        return;
    }
    draws::ImportOptions options = importOptions(args, historyImportOptions(request.options.stars));
    const std::string text = readInput(*file, io.in, files::kHistoryLimit);
    if (const files::Result<void> chosen = chooseColumns(args, text, options); !chosen) {
        refuse(*file + " " + chosen.reason());
    }
    const GenerationResult result = runScheme(request);
    const SchemeLookup scheme(result, request.options);
    // One pass: each draw is looked up as it is read and its line goes into the output buffer;
    // no draw is kept. The buffer goes out only when full, so a bad line in a history whose lines
    // fit in it leaves stdout empty; past that, the refusal says the output is incomplete.
    ListWriter& out = io.out;
    std::size_t hits = 0;
    History history;
    try {
        history = scanHistory(text, request.options.stars, options, [&](const HistoryDraw& draw) {
            hits += playDraw(scheme, positions, draw.label, draw.digits, out) ? 1 : 0;
        });
    } catch (const DrawError& e) {
        refuse(std::string(e.what()) + incomplete(out));
    }
    if (!history.encodingProblem.empty()) {
        refuse(*file + " " + readingProblem(history.encodingProblem, history.drawColumnsAsked) +
               incomplete(out));
    }
    if (!history.bad.empty()) {
        refuse(*file + " 中有无法读取的行：\n" + describeBadLines(history) + incomplete(out));
    }
    if (history.drawCount == 0) {
        refuse(*file + " 中没有开奖号码（共 " + std::to_string(history.lines) + " 行，都已跳过）");
    }
    writeSummary(out, hits, history.drawCount, scheme);
}

} // namespace zorvane::cli

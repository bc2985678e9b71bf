#include "cli/commands.h"
#include "cli/draw_positions_option.h"
#include "cli/import_options.h"
#include "cli/run_request.h"

#include "backtest/backtest.h"
#include "backtest/verdict.h"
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

// What --verdict, --json, --price and --prize ask for.
struct VerdictRequest {
    bool verdict = false; // the report of 检验与成本 in place of the draws' lines
    bool json = false;
    MoneySettings money;
};

// Reads the verdict's options; anything wrong with them is a usage error, found before the
// history is read.
VerdictRequest readVerdictRequest(const ParsedArguments& args, const GenerationOptions& options) {
    VerdictRequest request;
    request.json = args.has("--json");
    request.verdict = request.json || args.has("--verdict");
    for (const std::string_view name : {"--price", "--prize"}) {
        const std::string* text = args.value(name);
        if (text == nullptr) {
            continue;
        }
        if (!request.verdict) {
            usageError(std::string(name) + " 只用于 --verdict 或 --json");
        }
        const bool price = name == "--price";
        std::string problem;
        const std::optional<Cents> amount =
            readAmount(*text, name, price ? kMaxPrice : kMaxPrize, problem);
        if (!amount) {
            usageError(problem);
        }
        if (price) {
            request.money.price = *amount;
        } else {
            request.money.prize = *amount;
        }
    }
    if (request.verdict && options.groupSelection && !request.money.prize) {
        usageError("--group 须同时给出 --prize：" + std::string(kGroupPrizeReason));
    }
    return request;
}

// The draws played one by one: without the verdict each draw's line "LABEL\tDRAW\thit|miss"
// goes out as it is played, then the summary line; with it, the hits are kept for the report.
class Play {
public:
    Play(const GenerationResult& result, const RunRequest& run, DrawPositions positions,
         const VerdictRequest& verdict)
        : result_(result), run_(run), scheme_(result, run.options), positions_(positions),
          verdict_(verdict) {}

    void draw(std::string_view label, std::string_view digits, ListWriter& out) {
        const bool hit = scheme_.hits(drawNumber(digits, scheme_.stars(), positions_));
        hits_ += hit ? 1 : 0;
        ++draws_;
        if (verdict_.verdict) {
            record_.push_back(hit);
            return;
        }
        out.text(label);
        out.character('\t');
        out.text(digits);
        out.text(hit ? "\thit\n" : "\tmiss\n");
    }

    void finish(ListWriter& out) const {
        if (!verdict_.verdict) {
            writeSummary(out, hits_, draws_, scheme_);
            return;
        }
        const BacktestReport report =
            reportBacktest(record_, scheme_.coverage(), scheme_.universe(),
                           static_cast<std::size_t>(result_.count), run_.options.stars,
                           run_.options.groupSelection, verdict_.money);
        const std::vector<std::string> lines =
            verdict_.json ? std::vector<std::string>{report.json()} : report.lines();
        for (const std::string& line : lines) {
            out.text(line);
            out.character('\n');
        }
    }

private:
    const GenerationResult& result_;
    const RunRequest& run_;
    SchemeLookup scheme_;
    DrawPositions positions_;
    const VerdictRequest& verdict_;
    std::size_t hits_ = 0;
    std::size_t draws_ = 0;
    std::vector<bool> record_;
};

// The backtest over a draw book's entries, each labelled as a history's record is.
void runOverBook(const RunRequest& request, DrawPositions positions, const std::string& path,
                 const VerdictRequest& verdict, ListWriter& out) {
    const files::Result<draws::Book> book = draws::BookFile(path).read();
    if (!book) {
        refuse(book.reason());
    }
    if (book->entries.empty()) {
        refuse("开奖数据 " + path + " 中没有开奖号码");
    }
    const GenerationResult result = runScheme(request);
    Play play(result, request, positions, verdict);
    for (const HistoryDraw& draw : historyOfBook(book->entries).draws) {
        play.draw(draw.label, draw.digits, out);
    }
    play.finish(out);
}

} // namespace

std::string_view BacktestCommand::summary() const {
    return "play the scheme over a history of draws (历史回测): a line LABEL<TAB>DRAW<TAB>hit|miss "
           "per draw, then summary<TAB>HITS/DRAWS<TAB>COVERED/ALL; with --verdict whether that "
           "beats "
           "chance and what it costs (检验与成本).";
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
        {"--verdict", "",
         "in place of the draws' lines: whether the hits beat chance (检验: chance, expected, "
         "p_more, p_fewer, the verdict, the latest 30/100/300 draws) and what the scheme costs "
         "and pays, in plain words"},
        {"--json", "", "the same as one JSON object"},
        {"--price", "P", "元 a bet, for the verdict's money; 2 when not given"},
        {"--prize", "Q",
         "元 a hit, for the verdict's money; by default the 直选 prize (二星 100 ... 五星 100000); "
         "with --group it must be given"},
    });
    return kOptions;
}

void BacktestCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    const RunRequest request = readRunRequest(args, io.in);
    const DrawPositions positions = drawPositions(args, request.options.stars);
    const VerdictRequest verdict = readVerdictRequest(args, request.options);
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
        runOverBook(request, positions, bookPath(args), verdict, io.out);
        return;
    }
    draws::ImportOptions options = importOptions(args, historyImportOptions(request.options.stars));
    const std::string text = readInput(*file, io.in, files::kHistoryLimit);
    if (const files::Result<void> chosen = chooseColumns(args, text, options); !chosen) {
        refuse(*file + " " + chosen.reason());
    }
    const GenerationResult result = runScheme(request);
    Play play(result, request, positions, verdict);
    // One pass: each draw is looked up as it is read and its line goes into the output buffer;
    // no draw is kept. The buffer goes out only when full, so a bad line in a history whose lines
    // fit in it leaves stdout empty; past that, the refusal says the output is incomplete.
    ListWriter& out = io.out;
    History history;
    try {
        history = scanHistory(text, request.options.stars, options, [&](const HistoryDraw& draw) {
            play.draw(draw.label, draw.digits, out);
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
    play.finish(out);
}

} // namespace zorvane::cli

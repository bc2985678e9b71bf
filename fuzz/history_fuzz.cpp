// The history reader's line accounting: after one byte that picks the star count, any text is
// read line by line, and every line is a draw, a skipped line or a refused one, in order, with
// the line numbers a person counting LF, CRLF and lone CR line ends in the decoded text would
// give (a JSON text: one record a line).

#include "backtest/history_text.h"
#include "draws/text_decoding.h"
#include "fuzz/invariants.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

using namespace zorvane;

namespace {

// The lines of the decoded `text` counted plainly. Its byte order mark is gone already; a second
// one is a character of the first line.
std::size_t linesOf(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            ++lines;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        }
    }
    const bool unterminated = !text.empty() && text.back() != '\n' && text.back() != '\r';
    return lines + (unterminated ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const int stars = 2 + data[0] % 4;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const History history = readHistory(text, stars);
    if (!history.encodingProblem.empty()) {
        fuzz::check(history.lines == 0 && history.draws.empty() && history.bad.empty(),
                    "a text not read has no lines");
        return 0;
    }
    const auto decoded = draws::decodeText(text);
    fuzz::check(decoded.ok(), "a text read decodes", text);
    const std::size_t start = decoded->text.find_first_not_of(" \t\r\n");
    const bool json =
        start != std::string::npos && (decoded->text[start] == '[' || decoded->text[start] == '{');
    fuzz::check(json || history.lines == linesOf(decoded->text), "every line is counted", text);
    fuzz::check(history.draws.size() + history.bad.size() + history.skippedLines == history.lines,
                "every line is a draw, skipped or refused", text);
    std::size_t previous = 0;
    for (const HistoryDraw& draw : history.draws) {
        fuzz::check(draw.line > previous && draw.line <= history.lines,
                    "draws keep their order and lines", text);
        previous = draw.line;
        fuzz::check(draw.digits.size() == 5 ||
                        draw.digits.size() == static_cast<std::size_t>(stars),
                    "a draw has five digits or the star count's", draw.digits);
        fuzz::check(std::all_of(draw.digits.begin(), draw.digits.end(),
                                [](char c) { return c >= '0' && c <= '9'; }),
                    "a draw is digits", draw.digits);
    }
    previous = 0;
    for (const HistoryLineError& bad : history.bad) {
        fuzz::check(bad.line > previous && bad.line <= history.lines,
                    "refused lines keep their order", text);
        fuzz::check(!bad.reason.empty(), "a refused line says why", text);
        previous = bad.line;
    }
    return 0;
}

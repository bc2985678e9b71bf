#include "backtest/history_text.h"

#include "draws/draw_import.h"
#include "draws/text_decoding.h"

#include <algorithm>

namespace zorvane {

namespace {

// A history is read as the draw book's import reads a file, with two differences: a draw may
// have the star count's digits instead of five, and a draw needs no issue.
draws::ImportOptions historyOptions(int stars) {
    draws::ImportOptions options;
    options.alsoDigits = stars;
    options.issueRequired = false;
    return options;
}

} // namespace

History scanHistory(std::string_view text, int stars,
                    const std::function<void(const HistoryDraw&)>& onDraw,
                    const std::function<void(std::size_t done)>& progress) {
    History history;
    const files::Result<draws::ImportReading> reading =
        draws::readImport(text, historyOptions(stars));
    if (!reading) {
        history.encodingProblem = reading.reason();
        if (progress) {
            progress(text.size());
        }
        return history;
    }
    history.lines = reading->lines;
    history.skippedLines = reading->skipped;
    history.drawCount = reading->draws.size();
    history.bad.reserve(reading->refused.size());
    for (const draws::RefusedLine& refused : reading->refused) {
        history.bad.push_back({refused.line, refused.reason});
    }
    // The reading is whole by now; the rest is handing the draws over, reported as a share of
    // the text.
    const std::size_t count = reading->draws.size();
    std::size_t nextReport = 0;
    HistoryDraw draw;
    for (std::size_t i = 0; i < count; ++i) {
        const draws::ReadLine& read = reading->draws[i];
        draw.line = read.line;
        draw.label = read.label;
        draw.digits = read.entry.number;
        if (onDraw) {
            onDraw(draw);
        }
        if (progress && i >= nextReport) {
            progress(text.size() / count * i);
            nextReport = i + 4096;
        }
    }
    if (progress) {
        progress(text.size());
    }
    return history;
}

History readHistory(std::string_view text, int stars,
                    const std::function<void(std::size_t done)>& progress) {
    std::vector<HistoryDraw> draws;
    History history = scanHistory(
        text, stars, [&draws](const HistoryDraw& draw) { draws.push_back(draw); }, progress);
    history.draws = std::move(draws);
    return history;
}

files::Result<History> readHistoryFile(const std::string& path, int stars,
                                       const files::StopFlag* stop,
                                       const std::function<void(std::size_t done)>& progress) {
    const files::ReadResult text = files::readFile(path, files::kHistoryLimit, stop);
    if (!text) {
        return text.failure();
    }
    return readHistory(*text, stars, progress);
}

std::string historyEncodingProblem(std::string_view text) {
    const files::Result<draws::DecodedText> decoded = draws::decodeText(text);
    return decoded ? std::string() : decoded.reason();
}

std::string historyTooLarge(std::string_view name) {
    return "文件 " + std::string(name) + " 超过" +
           std::to_string(kMaxHistoryBytes / (1024 * 1024)) + "MB，未载入";
}

std::string historyTooLarge(std::string_view name, std::int64_t bytes) {
    return "文件 " + std::string(name) + " 超过" +
           std::to_string(kMaxHistoryBytes / (1024 * 1024)) + "MB（" + std::to_string(bytes) +
           "字节），未载入";
}

std::string describeBadLines(const History& history, std::size_t atMost) {
    std::string out;
    const std::size_t shown = std::min(atMost, history.bad.size());
    for (std::size_t i = 0; i < shown; ++i) {
        out += "第" + std::to_string(history.bad[i].line) + "行：" + history.bad[i].reason + "\n";
    }
    if (history.bad.size() > shown) {
        out += "……另有" + std::to_string(history.bad.size() - shown) + "行\n";
    }
    return out;
}

} // namespace zorvane

/*
 * Reads a history's text through the draw book's importer and turns what the importer reports into
 * a History. scanHistory() is the one path that runs the importer: it hands each draw to a
 * callback and keeps only the counts and refused lines. readHistory() collects those handed draws,
 * and readHistoryFile() first reads the file. historyImportOptions() fixes the options every read
 * uses, and the remaining functions build a History from a draw book or the texts describing a
 * history that cannot be read.
 */
#include "backtest/history_text.h"

#include "draws/draw_import.h"
#include "draws/text_decoding.h"

#include <algorithm>

namespace zorvane {

// A history is read as the draw book's import reads a file, with three differences: a draw may
// have the star count's digits instead of five, a draw needs no issue, and the issues are not
// checked against each other (a backtest plays each draw as it comes).
draws::ImportOptions historyImportOptions(int stars, draws::ImportOptions given) {
    // The caller's encoding, columns and padding pass through, while these three fields are
    // overwritten whatever the caller set.
    given.alsoDigits = stars;
    given.issueRequired = false;
    given.checkContinuity = false;
    return given;
}

History scanHistory(std::string_view text, int stars,
                    const std::function<void(const HistoryDraw&)>& onDraw,
                    const std::function<void(std::size_t done)>& progress) {
    return scanHistory(text, stars, draws::ImportOptions{}, onDraw, progress);
}

History scanHistory(std::string_view text, int stars, const draws::ImportOptions& options,
                    const std::function<void(const HistoryDraw&)>& onDraw,
                    const std::function<void(std::size_t done)>& progress) {
    History history;
    // Progress is told as the draws are handed over, by the share of the lines read: the
    // decoding and the guess before them take a small part of the time.
    const std::size_t total = text.size();
    // Lines are counted only when progress is asked for, since counting is a pass over the whole
    // text; n newlines make n + 1 lines.
    const std::size_t lineCount =
        progress ? static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1 : 1;
    std::size_t nextReport = 0;
    // One draw is reused for every line: onDraw gets a reference that the next line overwrites,
    // which is why readHistory copies each one.
    HistoryDraw draw;
    const files::Result<draws::ImportReading> reading = draws::scanImport(
        text, historyImportOptions(stars, options), [&](const draws::ReadLine& read) {
            draw.line = read.line;
            draw.label = read.label;
            draw.digits = read.entry.number;
            ++history.drawCount;
            if (onDraw) {
                onDraw(draw);
            }
            if (progress && history.drawCount >= nextReport) {
                const double share = std::min(1.0, double(read.line) / double(lineCount));
                progress(static_cast<std::size_t>(share * double(total)));
                nextReport = history.drawCount + 4096;
            }
        });
    if (!reading) {
        // A failed read discards the counts gathered so far, so a History with an encoding problem
        // carries zero counts and no bad lines.
        history = History{};
        history.encodingProblem = reading.reason();
        history.drawColumnsAsked = reading.failure().code == draws::kDrawColumnsAsked;
        if (progress) {
            // The whole text is reported on both paths, so progress always ends at total.
            progress(total);
        }
        return history;
    }
    history.lines = reading->lines;
    history.skippedLines = reading->skipped;
    history.bad.reserve(reading->refused.size());
    for (const draws::RefusedLine& refused : reading->refused) {
        history.bad.push_back({refused.line, refused.reason});
    }
    if (progress) {
        progress(total);
    }
    return history;
}

History historyOfBook(const std::vector<draws::DrawEntry>& entries) {
    History history;
    history.draws.reserve(entries.size());
    for (const draws::DrawEntry& entry : entries) {
        // Each entry's line is its place from 1, and drawCount and lines both equal the entry
        // count, with no skipped or bad lines.
        history.draws.push_back({history.draws.size() + 1, draws::drawLabel(entry), entry.number});
    }
    history.drawCount = history.lines = entries.size();
    return history;
}

History readHistory(std::string_view text, int stars,
                    const std::function<void(std::size_t done)>& progress) {
    return readHistory(text, stars, draws::ImportOptions{}, progress);
}

History readHistory(std::string_view text, int stars, const draws::ImportOptions& options,
                    const std::function<void(std::size_t done)>& progress) {
    std::vector<HistoryDraw> draws;
    History history = scanHistory(
        text, stars, options, [&draws](const HistoryDraw& draw) { draws.push_back(draw); },
        progress);
    history.draws = std::move(draws);
    return history;
}

files::Result<History> readHistoryFile(const std::string& path, int stars,
                                       const files::StopFlag* stop,
                                       const std::function<void(std::size_t done)>& progress) {
    return readHistoryFile(path, stars, draws::ImportOptions{}, stop, progress);
}

files::Result<History> readHistoryFile(const std::string& path, int stars,
                                       const draws::ImportOptions& options,
                                       const files::StopFlag* stop,
                                       const std::function<void(std::size_t done)>& progress) {
    // The file is read whole under the history limit. A failed or stopped read returns the file's
    // failure, and only a text that was read reaches the importer.
    const files::ReadResult text = files::readFile(path, files::kHistoryLimit, stop);
    if (!text) {
        return text.failure();
    }
    return readHistory(*text, stars, options, progress);
}

std::string historyEncodingProblem(std::string_view text, draws::Encoding encoding) {
    const files::Result<draws::DecodedText> decoded = draws::decodeText(text, encoding);
    return decoded ? std::string() : decoded.reason();
}

std::string historyTooLarge(std::string_view name) {
    // The limit is shown in whole megabytes of 1024 × 1024 bytes, by integer division.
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
    // Lists at most atMost bad lines, then one line counting the rest: 25 bad lines with atMost 20
    // give 20 lines and then 另有5行.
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

#pragma once
// A history of draws as players keep it, for a backtest or a draw check: read by the draw book's
// importer (draws/draw_import.h), with the same encodings (UTF-8, UTF-16 with a byte order mark,
// GB18030), layouts, column guess and refusals. Two things differ from an import into the book: a
// draw may have the star count's digits instead of five, and a record needs no issue.
//
// Lines are numbered from 1, skipped lines included (a JSON record by its index). A draw's label
// is draws::drawLabel() of its issue and date as written, or, when the record has neither
// column, the fields before the draw joined by one space. Below five stars, a draw of n digits with
// a field of exactly five digits before it on its line is refused as ambiguous, naming both; a
// column of n-digit values beside a column of draws makes the guess uncertain, and the text is not
// read.

#include "draws/draw_import.h"
#include "files/file_io.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// A history larger than this is refused (files::kHistoryLimit, the one limit every read of a
// history is capped at): no real history comes near it.
inline constexpr std::int64_t kMaxHistoryBytes = static_cast<std::int64_t>(files::kHistoryLimit);

// Why a history file of `bytes` bytes is refused: "文件 NAME 超过50MB（N字节），未载入".
std::string historyTooLarge(std::string_view name, std::int64_t bytes);
// The same for an input whose size is not known beforehand (standard input, a pipe).
std::string historyTooLarge(std::string_view name);

struct HistoryDraw {
    std::size_t line = 0; // 1-based
    std::string label;    // may be empty
    std::string digits;   // the draw as read, ASCII digits

    friend bool operator==(const HistoryDraw&, const HistoryDraw&) = default;
};

struct HistoryLineError {
    std::size_t line = 0;
    std::string reason; // in the user's words, without the line number
};

struct History {
    std::vector<HistoryDraw> draws;    // in text order; empty after scanHistory
    std::size_t drawCount = 0;         // lines that hold a draw
    std::vector<HistoryLineError> bad; // in text order; a usable history has none
    std::size_t skippedLines = 0;      // comments, blank lines, headers
    std::size_t lines = 0;             // lines read in all
    // Set when the text is not read at all (binary data, mixed encodings, bad JSON, an uncertain
    // column guess): what is wrong, to follow the file's name.
    std::string encodingProblem;
    // Set with it when the reader asks which column is the draw: the front end says how to
    // choose, in its own words.
    bool drawColumnsAsked = false;
};

// The entries of a draw book as a history, in the book's order, each labelled as a record of a
// file with an issue and a date is (draws::drawLabel), its line its place from 1.
History historyOfBook(const std::vector<draws::DrawEntry>& entries);

// The importer's options a history of `stars` is read with: the player's `given` encoding,
// columns and zero padding, with draws of the star count's digits and records without an issue
// allowed, and no check of the issues against each other. A preview meant to pick the history's
// columns is made with these too, so that its guess is the one the reading makes.
draws::ImportOptions historyImportOptions(int stars, draws::ImportOptions given = {});

// Reads every line of `text` for a star count of `stars` (2 ... 5). Bad lines are collected, not
// dropped: the caller decides whether to refuse the history. `progress`, when given, is called
// now and then with the bytes read so far. `options` carries what the player chose (encoding,
// columns, zero padding); without them the encoding and the columns are guessed.
History readHistory(std::string_view text, int stars,
                    const std::function<void(std::size_t done)>& progress = {});
History readHistory(std::string_view text, int stars, const draws::ImportOptions& options,
                    const std::function<void(std::size_t done)>& progress = {});

// Reads the lines as readHistory does, handing each draw to `onDraw` as soon as it is read and
// keeping none: the History it returns has the bad lines and the counts, and no draws. The draw
// handed over lives until the next line is read.
History scanHistory(std::string_view text, int stars,
                    const std::function<void(const HistoryDraw&)>& onDraw,
                    const std::function<void(std::size_t done)>& progress = {});
History scanHistory(std::string_view text, int stars, const draws::ImportOptions& options,
                    const std::function<void(const HistoryDraw&)>& onDraw,
                    const std::function<void(std::size_t done)>& progress = {});

// Reads the history file `path` under the files' reading rule, capped at files::kHistoryLimit,
// then its lines as readHistory() does. Setting `stop` cancels the read (ECANCELED). The
// failure is the file's (its code the errno value); bad lines are in the history.
files::Result<History> readHistoryFile(const std::string& path, int stars,
                                       const files::StopFlag* stop = nullptr,
                                       const std::function<void(std::size_t done)>& progress = {});
files::Result<History> readHistoryFile(const std::string& path, int stars,
                                       const draws::ImportOptions& options,
                                       const files::StopFlag* stop = nullptr,
                                       const std::function<void(std::size_t done)>& progress = {});

// What keeps `text` from being decoded as a history at all, to follow the file's name (binary
// data, mixed encodings, bytes that are not of the `encoding` asked for); empty when it can be.
// The column guess may still refuse it: see History::encodingProblem.
std::string historyEncodingProblem(std::string_view text,
                                   draws::Encoding encoding = draws::Encoding::Guess);

// The history lines a reader refuses, with their number: "第7行：..." each.
std::string describeBadLines(const History& history, std::size_t atMost = 20);

} // namespace zorvane

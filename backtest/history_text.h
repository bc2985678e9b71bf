#pragma once
// A history of draws as players keep it: one draw per line, often after an issue number or a
// date, in whatever a spreadsheet or a web page gave them.
//
// A leading byte order mark is dropped. Lines end at LF, CRLF or a lone CR and are numbered from
// 1, skipped lines included. Full-width digits read as digits. Fields are separated by space,
// full-width space, tab, "," "，" ";" and "；". A line is skipped when its first non-separator
// character is "#" or when none of its fields is made of digits only (blank lines, headers).
// Any other line must end in its draw: either its last field, when that has 5 or n digits, or a
// trailing run of exactly 5 or exactly n single-digit fields, joined. The fields before the draw,
// joined by one space, are the draw's label. Below five stars, a draw of n digits with a field of
// exactly five digits before it is refused as ambiguous, naming both: the n digits may be a
// trailing column (a sum) after the real draw. UTF-16 text is not read at all.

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
    // Set when the text is not read at all (UTF-16): what is wrong, to follow the file's name.
    std::string encodingProblem;
};

// Reads every line of `text` for a star count of `stars` (2 ... 5). Bad lines are collected, not
// dropped: the caller decides whether to refuse the history. `progress`, when given, is called
// now and then with the bytes read so far.
History readHistory(std::string_view text, int stars,
                    const std::function<void(std::size_t done)>& progress = {});

// Reads the lines as readHistory does, handing each draw to `onDraw` as soon as it is read and
// keeping none: the History it returns has the bad lines and the counts, and no draws. The draw
// handed over lives until the next line is read.
History scanHistory(std::string_view text, int stars,
                    const std::function<void(const HistoryDraw&)>& onDraw,
                    const std::function<void(std::size_t done)>& progress = {});

// Reads the history file `path` under the files' reading rule, capped at files::kHistoryLimit,
// then its lines as readHistory() does. Setting `stop` cancels the read (ECANCELED). The
// failure is the file's (its code the errno value); bad lines are in the history.
files::Result<History> readHistoryFile(const std::string& path, int stars,
                                       const files::StopFlag* stop = nullptr,
                                       const std::function<void(std::size_t done)>& progress = {});

// What keeps `text` from being read as a history at all, to follow the file's name (UTF-16
// text); empty when it can be read.
std::string historyEncodingProblem(std::string_view text);

// The history lines a reader refuses, with their number: "第7行：..." each.
std::string describeBadLines(const History& history, std::size_t atMost = 20);

} // namespace zorvane

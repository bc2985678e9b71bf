/*
 * Reads a whole draw history from bytes in stages. load() decodes the bytes, or keeps plain ASCII
 * where it lies, and parses JSON into records. forEachRecord() hands each record, split into
 * fields, to a callback. openingOf() collects the header and the first records, which both the
 * preview and the column guess use. scanImport() settles the columns, then reads every record once
 * with one RecordReader, listing refused lines and checking how the issues follow each other.
 * readImport() keeps the draws that scanImport() hands out, and the last functions convert between
 * per-column roles, header names and Columns.
 */
#include "draws/draw_import.h"

#include "draws/column_guess.h"
#include "draws/import_fields.h"
#include "draws/json_records.h"
#include "draws/record_reading.h"
#include "draws/text_decoding.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace zorvane::draws {

namespace {

using importing::Fields;
using importing::LineKind;

// Past this many refused lines the input is no history: it is refused whole, at once, instead
// of listing millions of lines.
constexpr std::size_t kMostRefused = 100000;
// The guess looks at this many records from the start: enough for its shares, few enough to
// cost nothing beside the reading.
constexpr std::size_t kGuessSample = 200;
// Rows are taken from the guess sample, so a preview shows min(20, sample size) rows.
constexpr std::size_t kPreviewRows = 20;

// The code is 0 unless a caller passes one, as scanImport() does with kDrawColumnsAsked.
files::Failure refusal(std::string reason, int code = 0) {
    return files::Failure{code, std::move(reason), -1};
}

// A whole input, decoded and, for JSON, parsed into records.
struct Input {
    // The name reported in Preview::encoding and ImportReading::encoding.
    std::string encoding;
    std::string decoded;    // the decoded text, when it differs from the bytes
    // When non-empty, text() returns this view into the caller's bytes, so those bytes must
    // outlive the Input.
    std::string_view plain; // the bytes themselves, when they need no decoding
    bool json = false;
    importing::JsonRecords records;

    // The text read (empty for JSON). A view is taken only here: `decoded` may move.
    std::string_view text() const { return plain.empty() ? std::string_view(decoded) : plain; }
};

// Whether `bytes` are printable ASCII and line breaks only: then they are their own text in
// every encoding the reader knows, with nothing to decode, check or copy.
bool plainAscii(std::string_view bytes) {
    // Any byte of 0x80 or above, or a control other than these, sends the input through
    // decodeText(); an empty input counts as plain.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return (c >= 0x20 && c < 0x7F) || c == '\n' || c == '\r' || c == '\t' || c == '\f' ||
               c == '\v';
    });
}

// Either branch leaves text() usable, so the JSON check below needs no case for how the text was
// obtained.
files::Result<Input> load(std::string_view bytes, Encoding encoding) {
    Input source;
    if (plainAscii(bytes)) {
        // No decoding happens here, so the reported name follows the request: GB18030 only when
        // asked for, UTF-8 for both Utf8 and Guess.
        source.encoding = encoding == Encoding::Gb18030 ? "GB18030" : "UTF-8";
        source.plain = bytes;
    } else {
        // decodeText() chooses or checks the encoding; its failure is passed on unchanged.
        files::Result<DecodedText> decoded = decodeText(bytes, encoding);
        if (!decoded) {
            return decoded.failure();
        }
        source.encoding = decoded->encoding;
        source.decoded = std::move(decoded->text);
    }
    if (importing::looksLikeJson(source.text())) {
        files::Result<importing::JsonRecords> records = importing::jsonRecords(source.text());
        if (!records) {
            return records.failure();
        }
        source.json = true;
        source.records = std::move(records).value();
        // Once parsed, the text is dropped: plain is emptied and swapping with an empty string
        // releases the decoded buffer's memory, which clear() would keep.
        source.plain = {};
        std::string().swap(source.decoded);
    }
    return source;
}

// Hands every record of `source` to `visit(line, kind, fields)` in order; stops when it returns
// false. JSON records are all data, their fields in the order of the field names. The fields
// last until the next record.
template <class Visit> void forEachRecord(const Input& source, Visit&& visit) {
    // One Fields object is refilled for each record, so what visit sees is overwritten by the next
    // record.
    Fields fields;
    if (source.json) {
        const auto& records = source.records.records;
        for (std::size_t i = 0; i < records.size(); ++i) {
            fields.assign(records[i].begin(), records[i].end());
            // JSON records are numbered by index from 1 and are always Data.
            if (!visit(i + 1, LineKind::Data, fields)) {
                return;
            }
        }
        return;
    }
    // Lines counts every line, blank and comment lines too, so the numbers handed to visit match
    // the file's line numbers.
    importing::Lines lines(source.text());
    importing::FieldSplitter splitter;
    std::string_view line;
    while (lines.next(line)) {
        const LineKind kind = splitter.split(line, fields);
        if (!visit(lines.number(), kind, fields)) {
            return;
        }
    }
}

// Copies fields into strings, because the views in Fields are only good until the next record.
std::vector<std::string> owned(const Fields& fields) {
    return {fields.begin(), fields.end()};
}

// What the first records of a source tell: its header (the last header line before the first
// record), the sample the guess looks at, the preview's rows.
struct Opening {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> sample;
    std::vector<std::size_t> sampleLines;
    std::size_t lines = 0;     // lines looked at
    std::size_t headBytes = 0; // their bytes
};

// Example: lines "A B", "issue draw", then data give the header ["issue", "draw"], the last header
// line before the first data line. Header lines after that are ignored. The walk stops at
// kGuessSample data records.
Opening openingOf(const Input& source) {
    Opening opening;
    if (source.json) {
        opening.header = source.records.header;
    }
    std::vector<std::string> lastHeader;
    forEachRecord(source, [&](std::size_t line, LineKind kind, const Fields& fields) {
        // Ends as the number of the last line visited: the 200th data line, or the last line of
        // the file.
        opening.lines = line;
        if (kind == LineKind::Header && opening.sample.empty()) {
            lastHeader = owned(fields);
        }
        if (kind != LineKind::Data) {
            return true;
        }
        // A JSON source keeps the header it took from the parsed field names.
        if (opening.sample.empty() && !source.json) {
            opening.header = lastHeader;
        }
        opening.sample.push_back(owned(fields));
        opening.sampleLines.push_back(line);
        // Returning false at the 200th data record stops forEachRecord().
        return opening.sample.size() < kGuessSample;
    });
    if (!source.json) {
        std::size_t at = 0;
        for (std::size_t n = 0; n < opening.lines && at != std::string_view::npos; ++n) {
            at = source.text().find('\n', at);
            at += at == std::string_view::npos ? 0 : 1;
        }
        opening.headBytes = at == std::string_view::npos ? source.text().size() : at;
    }
    return opening;
}

importing::ColumnGuess guessOf(const Input& source, const Opening& opening, int alsoDigits) {
    return importing::guessColumns(opening.sample, opening.header, alsoDigits, source.json);
}

// Checks columns the player gave. A drawAtEnd layout needs no check. Otherwise there must be a run
// of at most five draw columns. Example: drawFirst 2 and drawLast 7 span six columns and are
// refused; the message counts from 1, as columns 3 to 8.
files::Result<void> checkColumns(const Columns& c) {
    if (c.drawAtEnd) {
        return {};
    }
    if (c.drawFirst < 0 || c.drawLast < c.drawFirst) {
        return refusal("没有指定开奖号码所在的列");
    }
    if (c.drawLast - c.drawFirst + 1 > 5) {
        return refusal("开奖号码最多占5列，指定的是第" + std::to_string(c.drawFirst + 1) + "-" +
                       std::to_string(c.drawLast + 1) + "列");
    }
    const auto inDraw = [&](int k) { return k >= c.drawFirst && k <= c.drawLast; };
    // Issue and date are compared only when issue is set, so two unset (-1) columns are not taken
    // as the same column.
    if (inDraw(c.issue) || inDraw(c.date) || (c.issue >= 0 && c.issue == c.date)) {
        return refusal("期号、号码和日期须在不同的列");
    }
    return {};
}

} // namespace

// Lower-cases ASCII letters, then matches exactly, so "UTF8", "GBK" and "GB2312" are accepted.
// Guess has no name.
std::optional<Encoding> encodingNamed(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (lower == "utf-8" || lower == "utf8") {
        return Encoding::Utf8;
    }
    if (lower == "gb18030" || lower == "gbk" || lower == "gb2312") {
        return Encoding::Gb18030;
    }
    return std::nullopt;
}

// Ignore falls through to the shared return, as does any value outside the four cases.
std::string_view columnRoleName(ColumnRole role) {
    switch (role) {
    case ColumnRole::Issue:
        return "期号";
    case ColumnRole::Draw:
        return "号码";
    case ColumnRole::Date:
        return "日期";
    case ColumnRole::Ignore:
        break;
    }
    return "忽略";
}

// Loads and samples the input as scanImport() does, but never refuses for an uncertain guess: the
// uncertainty and candidates are returned for the picker.
files::Result<Preview> previewImport(std::string_view bytes, const ImportOptions& options) {
    files::Result<Input> source = load(bytes, options.encoding);
    if (!source) {
        return source.failure();
    }
    Opening opening = openingOf(*source);
    const importing::ColumnGuess guess = guessOf(*source, opening, options.alsoDigits);
    Preview preview;
    preview.encoding = source->encoding;
    preview.json = source->json;
    preview.guess = guess.columns;
    // Each candidate contributes only its first column.
    for (const auto& span : guess.candidates) {
        preview.drawCandidates.push_back(span.first);
    }
    preview.uncertainty = guess.uncertainty;
    const std::size_t rows = std::min(kPreviewRows, opening.sample.size());
    // The sample rows are moved, since the sample is not used after this point; rowLines stays
    // parallel to rows.
    preview.rows.assign(std::make_move_iterator(opening.sample.begin()),
                        std::make_move_iterator(opening.sample.begin() + std::ptrdiff_t(rows)));
    preview.rowLines.assign(opening.sampleLines.begin(),
                            opening.sampleLines.begin() + std::ptrdiff_t(rows));
    preview.header = std::move(opening.header);
    return preview;
}

files::Result<ImportReading> scanImport(std::string_view bytes, const ImportOptions& options,
                                        const std::function<void(const ReadLine&)>& onRead) {
    files::Result<Input> source = load(bytes, options.encoding);
    if (!source) {
        return source.failure();
    }
    ImportReading reading;
    reading.encoding = source->encoding;
    // The opening is needed even when the columns are given: its lines and headBytes size the
    // issue list below.
    const Opening opening = openingOf(*source);
    // The columns are settled once, from the head of the file; then every record is read in one
    // pass with the reader's buffers reused.
    if (options.columns) {
        reading.columns = *options.columns;
        if (files::Result<void> checked = checkColumns(reading.columns); !checked) {
            return checked.failure();
        }
    } else {
        const importing::ColumnGuess guess = guessOf(*source, opening, options.alsoDigits);
        // Any uncertainty text refuses the whole reading with kDrawColumnsAsked; the text becomes
        // the failure's reason.
        if (!guess.uncertainty.empty()) {
            return refusal(guess.uncertainty, kDrawColumnsAsked);
        }
        reading.columns = guess.columns;
    }

    // Each issue as a number with its length above it (at most 12 digits fit below bit 40): 8
    // bytes a draw, sized from the head's lines so that it grows at most once or twice.
    std::vector<std::uint64_t> issues;
    // Estimates records from the head's density. Example: a head of 200 lines in 4,000 bytes and a
    // file of 400,000 bytes reserve 20,000 + 16 entries. The head's lines include header and blank
    // lines.
    if (options.checkContinuity && !source->json && opening.headBytes > 0) {
        issues.reserve(std::size_t(double(source->text().size()) / double(opening.headBytes) *
                                   double(opening.lines)) +
                       16);
    }
    int direction = 0; // +1 ascending, -1 descending, 0 not known yet
    std::string previousIssue, previousDate;
    std::string reason;
    // A JSON source gives the reader its field names; text gives nullptr.
    importing::RecordReader reader(reading.columns, options,
                                   source->json ? &source->records.header : nullptr);
    // One ReadLine is reused for every record; onRead sees it before the next record overwrites
    // it.
    ReadLine read;
    forEachRecord(*source, [&](std::size_t line, LineKind kind, const Fields& fields) {
        reading.lines = line;
        // Returns false once the 100,001st refusal is listed, which stops the walk; the check
        // after the walk then turns that into a refusal of the whole input.
        const auto refuse = [&](std::string why) {
            reading.refused.push_back({line, std::move(why)});
            return reading.refused.size() <= kMostRefused;
        };
        // An overlong line counts as refused, while blank, comment and header lines only count as
        // skipped.
        if (kind == LineKind::TooLong) {
            return refuse("这一行太长（超过" + std::to_string(importing::kLongestLine) +
                          "字节），不是开奖记录");
        }
        if (kind != LineKind::Data) {
            ++reading.skipped;
            return true;
        }
        read.line = line;
        reason.clear();
        // The reader can succeed and still set a reason; both cases refuse the line, with a
        // generic reason when the reader gave none.
        const bool ok = reader.read(fields, read, reason);
        if (ok && read.entry.issue.empty() && options.issueRequired) {
            reason = "没有期号";
        }
        if (!ok || !reason.empty()) {
            return refuse(reason.empty() ? "无法读取" : reason);
        }
        const std::string& issue = read.entry.issue;
        // The key keeps the issue's digit count above its value: "007" becomes (3 << 40) | 7, so
        // it stays apart from "7" and "0007".
        if (options.checkContinuity && !issue.empty()) {
            std::uint64_t value = 0;
            for (char c : issue) {
                value = value * 10 + std::uint64_t(c - '0');
            }
            issues.push_back(std::uint64_t(issue.size()) << 40 | value);
            if (!previousIssue.empty()) {
                const auto order = compareIssues(issue, previousIssue);
                const int step = order > 0 ? 1 : order < 0 ? -1 : 0;
                // The first pair with a known order sets the direction. An equal first pair leaves
                // it at 0, and the next pair sets it instead.
                if (direction == 0) {
                    direction = step;
                } else if (step != 0 && step != direction) {
                    reading.issuesOutOfOrder.push_back(issue);
                }
                // Checked only for a step in the file's direction. Multiplying by direction flips
                // the test for a descending file. Example: direction -1 with a date string greater
                // than the previous one gives a negative product, so the issue is listed.
                if (step != 0 && step == direction && !previousDate.empty() &&
                    !read.entry.date.empty() &&
                    read.entry.date.compare(previousDate) * direction < 0) {
                    reading.datesBackwards.push_back(issue);
                }
            }
            // Updated only for records with an issue, so records without one do not break the
            // chain.
            previousIssue.assign(issue);
            previousDate.assign(read.entry.date);
        }
        // Only records that passed every check reach onRead.
        onRead(read);
        return true;
    });

    // The message quotes how far reading got and the first refused line with its reason.
    if (reading.refused.size() > kMostRefused) {
        return refusal("无法读取的行超过" + std::to_string(kMostRefused) + "行（到第" +
                       std::to_string(reading.lines) + "行为止），这不像开奖历史：第" +
                       std::to_string(reading.refused.front().line) + "行" +
                       reading.refused.front().reason);
    }
    // Issues that only ever went one way repeat only next to each other; else they are sorted
    // with their places to find the repeats.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> repeats; // place, issue
    if (reading.issuesOutOfOrder.empty()) {
        // Keys [5, 6, 6, 7] give one repeat at place 2, the second copy's place.
        for (std::size_t i = 1; i < issues.size(); ++i) {
            if (issues[i] == issues[i - 1]) {
                repeats.emplace_back(std::uint32_t(i), issues[i]);
            }
        }
    } else {
        // Sorting (key, place) pairs puts equal keys together, in place order. Example: issues A,
        // B, A, A at places 0 to 3 sort to A0, A2, A3, B1, giving repeats at places 2 and 3. An
        // issue met three times is therefore listed twice. The final sort restores file order.
        std::vector<std::pair<std::uint64_t, std::uint32_t>> placed(issues.size());
        for (std::size_t i = 0; i < issues.size(); ++i) {
            placed[i] = {issues[i], std::uint32_t(i)};
        }
        std::sort(placed.begin(), placed.end());
        for (std::size_t i = 1; i < placed.size(); ++i) {
            if (placed[i].first == placed[i - 1].first) {
                repeats.emplace_back(placed[i].second, placed[i].first);
            }
        }
        std::sort(repeats.begin(), repeats.end());
    }
    for (const auto& [place, key] : repeats) {
        // Decodes a key: the low 40 bits give the digits, which are left-padded with zeros to the
        // stored count, so (3 << 40) | 7 gives back "007".
        const std::string digits = std::to_string(key & ((std::uint64_t(1) << 40) - 1));
        reading.duplicateIssues.push_back(std::string((key >> 40) - digits.size(), '0') + digits);
    }
    return reading;
}

// Each ReadLine is copied, since scanImport() reuses its own. On failure, the draws gathered so
// far are dropped.
files::Result<ImportReading> readImport(std::string_view bytes, const ImportOptions& options) {
    std::vector<ReadLine> draws;
    files::Result<ImportReading> reading =
        scanImport(bytes, options, [&draws](const ReadLine& read) { draws.push_back(read); });
    if (reading) {
        reading->draws = std::move(draws);
    }
    return reading;
}

// Returns the first exact match; an empty header gives -1.
int columnNamed(const Preview& preview, std::string_view name) {
    for (std::size_t c = 0; c < preview.header.size(); ++c) {
        if (preview.header[c] == name) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

// With atMost 0, only the "more lines" line is written.
std::string describeRefused(const std::vector<RefusedLine>& refused, std::size_t atMost) {
    std::string out;
    const std::size_t shown = std::min(atMost, refused.size());
    for (std::size_t i = 0; i < shown; ++i) {
        out += "第" + std::to_string(refused[i].line) + "行：" + refused[i].reason + "\n";
    }
    if (refused.size() > shown) {
        out += "……另有" + std::to_string(refused.size() - shown) + "行\n";
    }
    return out;
}

// Issue is tested before date, and date before the draw run.
ColumnRole roleOf(const Columns& columns, int column) {
    if (column == columns.issue) {
        return ColumnRole::Issue;
    }
    if (column == columns.date) {
        return ColumnRole::Date;
    }
    if (columns.drawFirst >= 0 && column >= columns.drawFirst && column <= columns.drawLast) {
        return ColumnRole::Draw;
    }
    return ColumnRole::Ignore;
}

// Each Draw column after the first must directly follow the previous one. Example: roles [Issue,
// Draw, Draw, Ignore, Draw] fail at column 4, because drawLast is 2 there. drawAtEnd is never set
// here.
files::Result<Columns> columnsOfRoles(const std::vector<ColumnRole>& roles) {
    Columns columns;
    for (int column = 0; column < static_cast<int>(roles.size()); ++column) {
        switch (roles[static_cast<std::size_t>(column)]) {
        case ColumnRole::Issue:
            if (columns.issue >= 0) {
                return files::Failure{0, "只能有一列是期号"};
            }
            columns.issue = column;
            break;
        case ColumnRole::Date:
            if (columns.date >= 0) {
                return files::Failure{0, "只能有一列是日期"};
            }
            columns.date = column;
            break;
        case ColumnRole::Draw:
            if (columns.drawFirst < 0) {
                columns.drawFirst = column;
            } else if (columns.drawLast != column - 1) {
                return files::Failure{0, "号码的各列须相邻"};
            }
            columns.drawLast = column;
            break;
        case ColumnRole::Ignore:
            break;
        }
    }
    if (columns.drawFirst < 0) {
        return files::Failure{0, "请选出号码所在的列"};
    }
    return columns;
}

} // namespace zorvane::draws

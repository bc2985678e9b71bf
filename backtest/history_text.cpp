#include "backtest/history_text.h"
#include "engine/text_excerpt.h"

#include "backtest/draw_check.h"

#include <algorithm>

namespace zorvane {

namespace {

// The length of the separator at the start of `s`, or 0.
std::size_t separatorAt(std::string_view s) {
    static constexpr std::string_view kWide[] = {"\u3000", "\uff0c", "\uff1b"}; // 　 ， ；
    if (s.empty()) {
        return 0;
    }
    if (s[0] == ' ' || s[0] == '\t' || s[0] == ',' || s[0] == ';') {
        return 1;
    }
    if (static_cast<unsigned char>(s[0]) < 0x80) {
        return 0; // any other ASCII byte; the wide separators start with a byte above it
    }
    for (std::string_view w : kWide) {
        if (s.starts_with(w)) {
            return w.size();
        }
    }
    return 0;
}

// The fields of `line`, into `fields` (whose storage is kept from line to line).
void fieldsOf(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        const bool plain =
            static_cast<unsigned char>(c) < 0x80 && c != ' ' && c != '\t' && c != ',' && c != ';';
        const std::size_t sep = plain ? 0 : separatorAt(line.substr(i));
        if (sep == 0) {
            ++i;
            continue;
        }
        if (i > start) {
            fields.push_back(line.substr(start, i - start));
        }
        i += sep;
        start = i;
    }
    if (start < line.size()) {
        fields.push_back(line.substr(start));
    }
}

// A BOM of either byte order, or text of which about every other byte is zero, as ASCII and
// digits are in UTF-16.
bool isUtf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        return true;
    }
    const std::string_view head = text.substr(0, 1024);
    const auto zeros = static_cast<std::size_t>(std::count(head.begin(), head.end(), '\0'));
    return head.size() >= 2 && zeros * 3 >= head.size() && zeros * 3 <= head.size() * 2;
}

bool digitsOnly(std::string_view field) {
    return !field.empty() &&
           std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string drawLengths(int stars) {
    return stars == 5 ? "5位" : std::to_string(stars) + "位或5位";
}

std::string runLengths(int stars) {
    return stars == 5 ? "5个" : "5个或" + std::to_string(stars) + "个";
}

// What reading a line needs besides the line, kept from line to line so that a history of plain
// lines is read without allocating per line.
struct LineScratch {
    std::string ascii; // the line with full-width digits made ASCII, when it has any
    std::vector<std::string_view> fields;
};

// One line that is neither skipped nor bad: the draw, or the reason it has none. Returns false
// for a skipped line. `draw`'s label and digits are written afresh.
bool readLine(std::string_view raw, int stars, HistoryDraw& draw, std::string& reason,
              LineScratch& scratch) {
    draw.label.clear();
    draw.digits.clear();
    // Full-width digits start with the byte EF; a line without one reads as it is.
    std::string_view line = raw;
    if (raw.find('\xEF') != std::string_view::npos) {
        scratch.ascii = withAsciiDigits(raw);
        line = scratch.ascii;
    }
    fieldsOf(line, scratch.fields);
    const std::vector<std::string_view>& fields = scratch.fields;
    if (fields.empty() || fields.front().starts_with('#') ||
        std::none_of(fields.begin(), fields.end(), digitsOnly)) {
        return false;
    }
    const auto fits = [stars](std::size_t length) {
        return length == 5 || length == static_cast<std::size_t>(stars);
    };
    std::size_t drawFields = 0;
    const std::string_view last = fields.back();
    if (digitsOnly(last) && fits(last.size())) {
        draw.digits.assign(last);
        drawFields = 1;
    } else if (digitsOnly(last) && last.size() == 1) {
        std::size_t run = 0;
        while (run < fields.size() && fields[fields.size() - 1 - run].size() == 1 &&
               digitsOnly(fields[fields.size() - 1 - run])) {
            ++run;
        }
        if (!fits(run)) {
            reason =
                "行末有" + std::to_string(run) + "个一位数字，开奖号码须为" + runLengths(stars);
            return true;
        }
        for (std::size_t k = fields.size() - run; k < fields.size(); ++k) {
            draw.digits += fields[k];
        }
        drawFields = run;
    } else if (digitsOnly(last)) {
        reason = "开奖号码须为" + drawLengths(stars) + "数字，行末的“" + textExcerpt(last, 20) +
                 "”有" + std::to_string(last.size()) + "位";
        return true;
    } else {
        reason = "行末的“" + textExcerpt(last, 20) + "”不是开奖号码";
        return true;
    }
    // Below five stars a short draw after a five-digit field may be a trailing column (a sum, a
    // span) after the real draw: neither is taken.
    if (stars < 5 && draw.digits.size() == static_cast<std::size_t>(stars)) {
        for (std::size_t k = fields.size() - drawFields; k-- > 0;) {
            if (digitsOnly(fields[k]) && fields[k].size() == 5) {
                reason = "开奖号码不明确：" + std::string(fields[k]) + " 还是 " + draw.digits;
                return true;
            }
        }
    }
    for (std::size_t k = 0; k + drawFields < fields.size(); ++k) {
        if (k > 0) {
            draw.label += ' ';
        }
        draw.label += fields[k];
    }
    return true;
}

} // namespace

History scanHistory(std::string_view text, int stars,
                    const std::function<void(const HistoryDraw&)>& onDraw,
                    const std::function<void(std::size_t done)>& progress) {
    History history;
    const std::size_t total = text.size();
    if (history.encodingProblem = historyEncodingProblem(text); !history.encodingProblem.empty()) {
        return history;
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::size_t lineNumber = 0;
    std::size_t nextReport = 0;
    HistoryDraw draw;
    std::string reason;
    LineScratch scratch;
    while (!text.empty()) {
        // The line ends at the first CR or LF: LF found first, then a CR looked for before it
        // (find_first_of would look each byte up in the set of two).
        std::size_t end = text.find('\n');
        if (const std::size_t cr = text.substr(0, end).find('\r'); cr != std::string_view::npos) {
            end = cr;
        }
        const std::string_view raw = text.substr(0, end);
        if (end == std::string_view::npos) {
            text = {};
        } else {
            const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            text.remove_prefix(end + (crlf ? 2 : 1));
        }
        ++lineNumber;
        draw.line = lineNumber;
        reason.clear();
        if (!readLine(raw, stars, draw, reason, scratch)) {
            ++history.skippedLines;
        } else if (!reason.empty()) {
            history.bad.push_back({lineNumber, reason});
        } else {
            ++history.drawCount;
            if (onDraw) {
                onDraw(draw);
            }
        }
        if (progress && total - text.size() >= nextReport) {
            progress(total - text.size());
            nextReport = total - text.size() + (1u << 16);
        }
    }
    history.lines = lineNumber;
    if (progress) {
        progress(total);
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
    return isUtf16(text) ? "是 UTF-16 编码的文本，请另存为 UTF-8 后再读入" : "";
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

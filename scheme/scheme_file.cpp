/*
 * Turns scheme text into a Scheme and back again. readScheme takes the text one line at a time and
 * refuses all of it at the first line that is not well-formed UTF-8, a comment, a row or a known
 * key=value, or that repeats a key. Only after the last line does it require stars, ask
 * optionsProblem about the settings, and have the ConditionReader read each row for the star
 * count. writeScheme writes every setting, then each row through rowForm, the same form
 * parseRowForm reads back.
 */
#include "scheme/scheme_file.h"
#include "engine/text_excerpt.h"

#include "engine/number_list.h"

#include <charconv>

namespace zorvane {

namespace {

// Accepts only a whole non-negative decimal: "12" gives 12, while "", "12a", "-3" and an
// out-of-range value give nothing; from_chars also rejects a leading plus or space.
std::optional<int> parseCount(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// True when `s` is well-formed UTF-8 without control characters other than tab.
bool isTextLine(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t') {
                return false;
            }
            if (c == 0x7f) {
                return false;
            }
            ++i;
            continue;
        }
        // The lead byte fixes how many continuation bytes follow and the smallest code point that
        // length may encode, so an overlong form fails the range check below.
        int more = 0;
        unsigned least = 0;
        if ((c & 0xe0) == 0xc0) {
            more = 1;
            least = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            more = 2;
            least = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            more = 3;
            least = 0x10000;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(more) >= s.size()) {
            return false;
        }
        // The lead byte keeps 5, 4 or 3 payload bits for two-, three- and four-byte forms, and
        // each continuation byte adds six.
        unsigned code = c & (0x3fu >> more);
        for (int k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xc0) != 0x80) {
                return false;
            }
            code = (code << 6) | (d & 0x3fu);
        }
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return false;
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

std::string atLine(std::size_t line, const std::string& what) {
    return "第" + std::to_string(line) + "行：" + what;
}

SchemeReading refused(std::string why) {
    return files::Failure{0, std::move(why)};
}

} // namespace

// Splits only at the first two colons, so "drop:701:a:b" gives kind 701 and text "a:b". Nothing is
// trimmed, so "keep: 201:x" fails, and from_chars accepts a negative kind.
std::optional<ConditionRecord> parseRowForm(std::string_view row) {
    const std::size_t c1 = row.find(':');
    if (c1 == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t c2 = row.find(':', c1 + 1);
    if (c2 == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view mode = row.substr(0, c1);
    if (mode != "keep" && mode != "drop") {
        return std::nullopt;
    }
    const std::string_view code = row.substr(c1 + 1, c2 - c1 - 1);
    int kindCode = 0;
    const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), kindCode);
    if (code.empty() || ec != std::errc() || end != code.data() + code.size()) {
        return std::nullopt;
    }
    return ConditionRecord{std::string(row.substr(c2 + 1)), kindCode, mode == "keep"};
}

std::string rowForm(const ConditionRecord& row) {
    return (row.retain ? "keep:" : "drop:") + std::to_string(row.kindCode) + ":" + row.text;
}

// Splits at the first dash: "2" gives 0-2 and "1-3" gives 1-3, while "-3", "1-" and "1-2-3" fail
// because one side is not a whole count.
std::optional<ToleranceRange> parseToleranceRange(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        const auto high = parseCount(text);
        return high ? std::optional<ToleranceRange>({0, *high}) : std::nullopt;
    }
    const auto low = parseCount(text.substr(0, dash));
    const auto high = parseCount(text.substr(dash + 1));
    if (!low || !high) {
        return std::nullopt;
    }
    return ToleranceRange{*low, *high};
}

SchemeReading readScheme(std::string_view text, const ConditionReader& reader) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    Scheme scheme;
    bool starsSeen = false;
    std::size_t toleranceLine = 0;
    std::vector<std::string> seenKeys;
    std::vector<std::size_t> rowLines;
    std::size_t lineNumber = 0;
    // Each pass takes one line off the front. A last line without a newline is still read, and a
    // trailing newline adds no empty line.
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        // Only a CR directly before the LF is treated as part of the line end. Text with CR-only
        // line ends reads as one line, and the check below refuses it.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.find('\r') != std::string_view::npos) {
            return refused(atLine(lineNumber, "行尾是单独的回车符（CR），请存为 LF 或 CRLF 行尾"));
        }
        if (!isTextLine(line)) {
            return refused(atLine(lineNumber, "不是 UTF-8 文本或含有控制字符"));
        }
        if (trimmed(line).empty() || line.starts_with('#')) {
            continue;
        }
        // An indented row would otherwise go on to key=value parsing. A row such as drop:701:x =10
        // holds an '=' and would be refused as an unknown setting, so this check gives the real
        // reason instead.
        if (const std::string_view content = trimmed(line);
            content.size() != line.size() &&
            (content.starts_with("keep:") || content.starts_with("drop:"))) {
            return refused(atLine(lineNumber, "条件行前面不能有空白：" + textExcerpt(content)));
        }
        if (line.starts_with("keep:") || line.starts_with("drop:")) {
            auto row = parseRowForm(line);
            if (!row) {
                return refused(
                    atLine(lineNumber, "条件行格式应为 keep:类型:内容 或 drop:类型:内容，不能是 " +
                                           textExcerpt(line)));
            }
            scheme.rows.push_back(std::move(*row));
            rowLines.push_back(lineNumber);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            return refused(
                atLine(lineNumber, "无法识别：" + textExcerpt(line) + "（应为 键=值 或条件行）"));
        }
        const std::string key(trimmed(line.substr(0, eq)));
        const std::string_view value = trimmed(line.substr(eq + 1));
        // A key is remembered before its value is checked, so a second occurrence refuses the file
        // even when both values agree.
        for (const std::string& k : seenKeys) {
            if (k == key) {
                return refused(atLine(lineNumber, "重复的设置 " + textExcerpt(key)));
            }
        }
        seenKeys.push_back(key);
        if (key == "stars") {
            const auto stars = parseCount(value);
            if (!stars || !isValidStarCount(*stars)) {
                return refused(
                    atLine(lineNumber, "stars 须为 2 到 5，不能是 " + textExcerpt(value)));
            }
            scheme.options.stars = *stars;
            starsSeen = true;
        } else if (key == "union" || key == "complement" || key == "group") {
            if (value != "0" && value != "1") {
                return refused(
                    atLine(lineNumber, key + " 须为 0 或 1，不能是 " + textExcerpt(value)));
            }
            // The reference picks the option this key names, so one 0/1 check and one assignment
            // serve all three keys.
            bool& setting = key == "union"        ? scheme.options.unionOfRetained
                            : key == "complement" ? scheme.options.complement
                                                  : scheme.options.groupSelection;
            setting = value == "1";
        } else if (key == "tolerance") {
            const auto range = parseToleranceRange(value);
            if (!range) {
                return refused(atLine(lineNumber, "tolerance 须为 下限-上限 或 上限，不能是 " +
                                                      textExcerpt(value)));
            }
            scheme.options.tolerance = *range;
            toleranceLine = lineNumber;
        } else {
            return refused(atLine(lineNumber, "未知的设置 " + textExcerpt(key)));
        }
    }
    if (!starsSeen) {
        return refused("方案缺少 stars=（星数 2 到 5）");
    }
    // An empty string means optionsProblem found nothing. Its message is tied to the tolerance
    // line when tolerance was given and to no line otherwise.
    if (const std::string problem = optionsProblem(scheme.options, scheme.rows.size());
        !problem.empty()) {
        return refused(toleranceLine != 0 ? atLine(toleranceLine, problem) : problem);
    }
    // Rows are read only now, once the star count is final. rowLines runs parallel to rows, so
    // index r recovers the line number to report.
    for (std::size_t r = 0; r < scheme.rows.size(); ++r) {
        const ReadCondition read = reader.read(scheme.rows[r], scheme.options.stars);
        if (!read.readable()) {
            // The row is shown as rowForm rewrites it: a kind written "007" in the file appears as
            // "7".
            return refused(atLine(rowLines[r], textExcerpt(rowForm(scheme.rows[r])) +
                                                   " 无法读取：" + read.error));
        }
    }
    return scheme;
}

SchemeReading readSchemeFile(const std::string& path, const ConditionReader& reader) {
    // A file failure passes through unchanged, keeping its errno code.
    const files::ReadResult text = files::readFile(path, kMaxSchemeBytes);
    if (!text) {
        return text.failure();
    }
    return readScheme(*text, reader);
}

// Each of the five settings is written even when it has its default value, so each reads back as
// written, and rows keep their order.
std::string writeScheme(const Scheme& scheme) {
    const GenerationOptions& o = scheme.options;
    std::string out = "# Zorvane 方案\n";
    out += "stars=" + std::to_string(o.stars) + "\n";
    out += std::string("union=") + (o.unionOfRetained ? "1" : "0") + "\n";
    out += std::string("complement=") + (o.complement ? "1" : "0") + "\n";
    out += std::string("group=") + (o.groupSelection ? "1" : "0") + "\n";
    out += "tolerance=" + std::to_string(o.tolerance.low) + "-" + std::to_string(o.tolerance.high) +
           "\n";
    for (const ConditionRecord& row : scheme.rows) {
        out += rowForm(row) + "\n";
    }
    return out;
}

} // namespace zorvane

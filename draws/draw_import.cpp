#include "draws/draw_import.h"

#include "draws/text_decoding.h"
#include "engine/text_excerpt.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace zorvane::draws {

namespace {

// A line longer than this is no record of a draw: it is refused without being split.
constexpr std::size_t kLongestLine = 4096;
// JSON nested deeper than this is refused before it is parsed: a history needs three levels.
constexpr int kDeepestJson = 16;
// Columns past this are not looked at by the guess; a JSON record with more fields is refused.
constexpr std::size_t kMostColumns = 256;
// Past this many refused lines the input is no history: it is refused whole, at once, instead
// of listing millions of lines.
constexpr std::size_t kMostRefused = 100000;
// The guess looks at this many records from the start.
constexpr std::size_t kGuessSample = 2000;
constexpr std::size_t kPreviewRows = 20;
// A column holds the issue, the date or the draw when this share of the records agree.
constexpr double kSure = 0.8;

using Fields = std::vector<std::string>;

files::Failure refusal(std::string reason) {
    return files::Failure{0, std::move(reason), -1};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool digitsOnly(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

std::string inQuotes(std::string_view s, std::size_t most = 20) {
    return "“" + textExcerpt(s, most) + "”";
}

// The digits of a draw written as one field: digits alone, or single digits with one separator
// between each ("1-2-3-4-5", "1,2,3,4,5"). Empty when it is neither.
std::string drawDigits(std::string_view field) {
    if (digitsOnly(field)) {
        return std::string(field);
    }
    if (field.size() < 3 || field.size() % 2 == 0) {
        return {};
    }
    std::string digits;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (i % 2 == 0) {
            if (!isDigit(field[i])) {
                return {};
            }
            digits += field[i];
        } else if (std::string_view(" -,.;|/+_").find(field[i]) == std::string_view::npos) {
            return {};
        }
    }
    return digits;
}

// The digits of an issue as written, without "第" before and "期" after; empty when the field
// is not digits then.
std::string_view issueDigits(std::string_view field) {
    if (field.starts_with("第")) {
        field.remove_prefix(std::string_view("第").size());
    }
    if (field.ends_with("期")) {
        field.remove_suffix(std::string_view("期").size());
    }
    return digitsOnly(field) ? field : std::string_view{};
}

// The date of `field` as YYYY-MM-DD: written Y-M-D, Y/M/D, Y.M.D, Y年M月D日 or YYYYMMDD, a time
// after it allowed; empty when it is none.
std::string normalizedDate(std::string_view field) {
    const auto number = [&](std::size_t& i, std::size_t most) {
        int value = 0;
        std::size_t n = 0;
        while (i < field.size() && isDigit(field[i]) && n < most) {
            value = value * 10 + (field[i] - '0');
            ++i;
            ++n;
        }
        return n == 0 ? -1 : value;
    };
    const auto separator = [&](std::size_t& i, std::string_view chinese) {
        if (i < field.size() && (field[i] == '-' || field[i] == '/' || field[i] == '.')) {
            ++i;
            return true;
        }
        if (field.substr(i).starts_with(chinese)) {
            i += chinese.size();
            return true;
        }
        return false;
    };
    std::size_t i = 0;
    int year = 0, month = 0, day = 0;
    if (field.size() == 8 && digitsOnly(field)) {
        year = std::stoi(std::string(field.substr(0, 4)));
        month = std::stoi(std::string(field.substr(4, 2)));
        day = std::stoi(std::string(field.substr(6, 2)));
    } else {
        const std::size_t start = i;
        year = number(i, 4);
        if (i - start != 4 || !separator(i, "年")) {
            return {};
        }
        month = number(i, 2);
        if (month < 0 || !separator(i, "月")) {
            return {};
        }
        day = number(i, 2);
        if (day < 0) {
            return {};
        }
        if (field.substr(i).starts_with("日")) {
            i += std::string_view("日").size();
        }
        if (i < field.size() && field[i] != ' ' && field[i] != 'T') {
            return {};
        }
    }
    if (month > 99 || day > 99) {
        return {};
    }
    const auto two = [](int v) { return std::string(1, char('0' + v / 10)) + char('0' + v % 10); };
    std::string text = std::to_string(year) + "-" + two(month) + "-" + two(day);
    return isDate(text) ? text : std::string();
}

std::string joined(const Fields& fields, std::size_t first, std::size_t last) {
    std::string out;
    for (std::size_t k = first; k < last && k < fields.size(); ++k) {
        if (fields[k].empty()) {
            continue;
        }
        if (!out.empty()) {
            out += ' ';
        }
        out += fields[k];
    }
    return out;
}

// ---- Records ---------------------------------------------------------------------------------

enum class LineKind { Data, Blank, Comment, Header, TooLong };

bool isSoftSpace(char c) {
    return c == ' ' || c == '\v' || c == '\f';
}
bool isHardSeparator(char c) {
    return c == ',' || c == '\t' || c == '|' || c == ';';
}

// The fields of `line`: cells between commas, tabs, "|" and ";" (an empty cell is an empty
// field), each cell split further at runs of spaces. A cell in double quotes is one field, its
// separators kept ("1,2,3,4,5"); "" in it is a quote.
void splitFields(std::string_view line, Fields& fields) {
    fields.clear();
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (true) {
        bool any = false;
        while (i < n && !isHardSeparator(line[i])) {
            if (line[i] == ' ') {
                ++i;
                continue;
            }
            std::string field;
            if (line[i] == '"') {
                ++i;
                while (i < n) {
                    if (line[i] == '"') {
                        if (i + 1 < n && line[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += line[i++];
                }
            }
            while (i < n && line[i] != ' ' && !isHardSeparator(line[i])) {
                field += line[i++];
            }
            fields.push_back(std::move(field));
            any = true;
        }
        if (!any) {
            fields.emplace_back();
        }
        if (i >= n) {
            break;
        }
        ++i;
    }
}

LineKind kindOf(std::string_view line, Fields& fields) {
    std::size_t first = 0;
    while (first < line.size() && (isSoftSpace(line[first]) || isHardSeparator(line[first]))) {
        ++first;
    }
    if (first == line.size()) {
        return LineKind::Blank;
    }
    if (line[first] == '#') {
        return LineKind::Comment;
    }
    if (line.size() > kLongestLine) {
        return LineKind::TooLong;
    }
    splitFields(line, fields);
    for (const std::string& field : fields) {
        if (digitsOnly(field) || !drawDigits(field).empty() || !issueDigits(field).empty()) {
            return LineKind::Data;
        }
    }
    return LineKind::Header;
}

// The lines of a text: each ends at LF, CRLF or a lone CR.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text), done_(text.empty()) {}
    bool next(std::string_view& line) {
        if (done_) {
            return false;
        }
        std::size_t end = rest_.find('\n');
        if (const std::size_t cr = rest_.substr(0, end).find('\r'); cr != std::string_view::npos) {
            end = cr;
        }
        line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            done_ = true;
        } else {
            const bool crlf =
                rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
            rest_.remove_prefix(end + (crlf ? 2 : 1));
            done_ = rest_.empty();
        }
        ++number_;
        return true;
    }
    std::size_t number() const { return number_; }

private:
    std::string_view rest_;
    std::size_t number_ = 0;
    bool done_;
};

// A whole input, decoded and, for JSON, parsed into records.
struct Input {
    std::string encoding;
    std::string text;
    bool json = false;
    Fields jsonHeader;
    std::vector<Fields> jsonRecords;
};

// How deep the arrays and objects of `text` nest, looked at before parsing so that a deep
// document is refused at once; stops counting past `limit`.
int jsonDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) {
                return deepest;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Collects the records of a JSON document as it is parsed, without building the document: the
// objects of the top-level array, or of the first member array of the top-level object that
// holds any. A field's value is its text: a string as it is, a number as written, an array of
// plain values joined by commas ([1,2,3,4,5]); an object inside a record is no value.
class RecordCollector {
public:
    using json = nlohmann::json;

    Fields header;
    std::vector<Fields> records;
    std::size_t errorByte = 0;
    bool tooManyFields = false;

    bool null() { return value(""); }
    bool boolean(bool v) { return value(v ? "true" : "false"); }
    bool number_integer(json::number_integer_t v) { return value(std::to_string(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return value(std::to_string(v)); }
    bool number_float(json::number_float_t, const json::string_t& written) {
        return value(written);
    }
    bool string(json::string_t& v) { return value(v); }
    bool binary(json::binary_t&) { return value(""); }

    bool start_object(std::size_t) {
        if (recordsDepth_ > 0 && depth() == recordsDepth_) { // an element of the records' array
            records.emplace_back();
            inRecord_ = true;
        }
        stack_.push_back(false);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        if (inRecord_ && depth() == recordsDepth_) {
            inRecord_ = false;
        }
        return true;
    }
    bool key(json::string_t& name) {
        if (!inRecord_ || depth() != recordsDepth_ + 1) {
            return true;
        }
        const auto found = columns_.find(name);
        if (found != columns_.end()) {
            field_ = found->second;
            return true;
        }
        if (header.size() == kMostColumns) {
            tooManyFields = true;
            return false;
        }
        field_ = header.size();
        columns_.emplace(name, field_);
        header.push_back(name);
        return true;
    }
    bool start_array(std::size_t) {
        const bool topArray = stack_.empty();
        const bool memberArray = depth() == 1 && !stack_[0] && !taken_;
        if (topArray || memberArray) {
            recordsDepth_ = depth() + 1;
            recordsBefore_ = records.size();
        } else if (inRecord_ && depth() == recordsDepth_ + 1) {
            joining_ = true;
            joined_.clear();
        }
        stack_.push_back(true);
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        if (joining_ && depth() == recordsDepth_ + 1) {
            joining_ = false;
            set(joined_);
        } else if (depth() + 1 == recordsDepth_) {
            taken_ = records.size() > recordsBefore_;
            recordsDepth_ = 0;
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        errorByte = position;
        return false;
    }

private:
    std::size_t depth() const { return stack_.size(); }

    bool value(const std::string& text) {
        if (joining_ && depth() == recordsDepth_ + 2) {
            if (!joined_.empty()) {
                joined_ += ',';
            }
            joined_ += text;
        } else if (inRecord_ && depth() == recordsDepth_ + 1) {
            set(text);
        }
        return true;
    }
    void set(const std::string& text) {
        Fields& record = records.back();
        if (record.size() <= field_) {
            record.resize(field_ + 1);
        }
        record[field_] = text;
    }

    std::vector<bool> stack_;      // true: an array
    std::size_t recordsDepth_ = 0; // the depth of the records' array once inside it; 0 outside
    std::size_t recordsBefore_ = 0;
    bool inRecord_ = false;
    bool taken_ = false;
    bool joining_ = false;
    std::string joined_;
    std::size_t field_ = 0;
    std::unordered_map<std::string, std::size_t> columns_;
};

files::Result<void> parseJson(Input& source) {
    if (jsonDepth(source.text, kDeepestJson) > kDeepestJson) {
        return refusal("JSON 嵌套超过" + std::to_string(kDeepestJson) + "层，不是开奖记录");
    }
    RecordCollector collector;
    if (!nlohmann::json::sax_parse(source.text, &collector)) {
        if (collector.tooManyFields) {
            return refusal("JSON 记录的字段超过" + std::to_string(kMostColumns) +
                           "个，不是开奖记录");
        }
        std::size_t line = 1;
        for (std::size_t i = 0; i + 1 < collector.errorByte && i < source.text.size(); ++i) {
            line += source.text[i] == '\n' ? 1 : 0;
        }
        return refusal("不是有效的 JSON（第" + std::to_string(line) + "行附近有错）");
    }
    if (collector.records.empty()) {
        return refusal("JSON 中没有由对象组成的数组，读不出开奖记录");
    }
    source.json = true;
    source.jsonHeader = std::move(collector.header);
    source.jsonRecords = std::move(collector.records);
    for (Fields& record : source.jsonRecords) {
        record.resize(source.jsonHeader.size());
    }
    std::string().swap(source.text);
    return {};
}

files::Result<Input> load(std::string_view bytes, Encoding encoding) {
    files::Result<DecodedText> decoded = decodeText(bytes, encoding);
    if (!decoded) {
        return decoded.failure();
    }
    Input source;
    source.encoding = decoded->encoding;
    source.text = std::move(decoded->text);
    const std::size_t first = source.text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && (source.text[first] == '[' || source.text[first] == '{')) {
        if (files::Result<void> parsed = parseJson(source); !parsed) {
            return parsed.failure();
        }
    }
    return source;
}

// Hands every record of `source` to `visit(line, kind, fields)` in order; stops when it returns
// false. JSON records are all data, their fields in the order of `jsonHeader`.
template <class Visit> void forEachRecord(const Input& source, Visit&& visit) {
    if (source.json) {
        for (std::size_t i = 0; i < source.jsonRecords.size(); ++i) {
            if (!visit(i + 1, LineKind::Data, source.jsonRecords[i])) {
                return;
            }
        }
        return;
    }
    Lines lines(source.text);
    std::string_view line;
    Fields fields;
    while (lines.next(line)) {
        const LineKind kind = kindOf(line, fields);
        if (!visit(lines.number(), kind, fields)) {
            return;
        }
    }
}

// ---- Guessing the columns --------------------------------------------------------------------

// What a header names a column: the issue, the draw (or the first of its positions), the date.
ColumnRole roleOfName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    for (std::string_view p : {"万位", "千位", "百位", "十位", "个位", "万", "第一位", "第1位",
                               "pos_1", "pos1", "n1", "num1", "ball1", "球1"}) {
        if (lower == p) {
            return ColumnRole::Draw;
        }
    }
    if (lower.find("试机") != std::string::npos) {
        return ColumnRole::Ignore;
    }
    for (std::string_view w : {"期号", "期数", "期次", "期"}) {
        if (lower == w || (w.size() > 3 && lower.find(w) != std::string::npos)) {
            return ColumnRole::Issue;
        }
    }
    for (std::string_view w : {"issue", "expect", "qihao", "period", "term", "drawno", "draw_no"}) {
        if (lower == w) {
            return ColumnRole::Issue;
        }
    }
    for (std::string_view w : {"开奖号码", "中奖号码", "开奖结果", "号码", "奖号", "opencode",
                               "code", "number", "numbers", "draw", "result", "haoma", "kjhm"}) {
        if (lower == w || (w.size() > 3 && lower.find(w) != std::string::npos &&
                           (w == "号码" || w == "开奖号码" || w == "开奖结果"))) {
            return ColumnRole::Draw;
        }
    }
    for (std::string_view w :
         {"日期", "开奖日期", "开奖时间", "时间", "date", "opentime", "time", "day", "kjsj"}) {
        if (lower == w || (lower.find("日期") != std::string::npos)) {
            return ColumnRole::Date;
        }
    }
    return ColumnRole::Ignore;
}

struct Guess {
    Columns columns;
    std::vector<std::pair<int, int>> candidates; // when more than one: not certain
};

bool fullLength(std::size_t length, int alsoDigits) {
    return length == 5 || (alsoDigits >= 1 && alsoDigits < 5 && length == std::size_t(alsoDigits));
}

// Whether most records have the same number of fields.
bool shapesAgree(const std::vector<Fields>& sample) {
    std::vector<std::size_t> sizes;
    for (const Fields& f : sample) {
        sizes.push_back(f.size());
    }
    std::sort(sizes.begin(), sizes.end());
    std::size_t most = 0;
    for (std::size_t i = 0; i < sizes.size();) {
        std::size_t j = i;
        while (j < sizes.size() && sizes[j] == sizes[i]) {
            ++j;
        }
        most = std::max(most, j - i);
        i = j;
    }
    return double(most) >= kSure * double(sample.size());
}

// How many records end in a whole draw: their last field, or a trailing run of single digits.
std::size_t fitsAtEnd(const std::vector<Fields>& sample, int alsoDigits) {
    std::size_t fits = 0;
    for (const Fields& f : sample) {
        std::size_t last = f.size();
        while (last > 0 && f[last - 1].empty()) {
            --last;
        }
        if (last == 0) {
            continue;
        }
        std::size_t run = 0;
        while (run < last && f[last - 1 - run].size() == 1 && digitsOnly(f[last - 1 - run])) {
            ++run;
        }
        const std::size_t length = run > 1 ? run : drawDigits(f[last - 1]).size();
        fits += fullLength(length, alsoDigits) ? 1 : 0;
    }
    return fits;
}

// How many records hold a whole draw in `columns`.
std::size_t fitsColumns(const std::vector<Fields>& sample, const Columns& columns, int alsoDigits) {
    std::size_t fits = 0;
    for (const Fields& f : sample) {
        if (std::size_t(columns.drawLast) >= f.size()) {
            continue;
        }
        std::size_t length = 0;
        for (int c = columns.drawFirst; c <= columns.drawLast; ++c) {
            length += drawDigits(f[std::size_t(c)]).size();
        }
        fits += fullLength(length, alsoDigits) ? 1 : 0;
    }
    return fits;
}

Guess guessColumns(const std::vector<Fields>& sample, const Fields& header, int alsoDigits) {
    Guess guess;
    if (sample.empty()) {
        guess.columns.drawAtEnd = true;
        return guess;
    }
    std::size_t width = 0;
    for (const Fields& f : sample) {
        width = std::max(width, std::min(f.size(), kMostColumns));
    }
    struct Counts {
        std::size_t full = 0, shortDraw = 0, single = 0, issue = 0, date = 0;
    };
    std::vector<Counts> counts(width);
    for (const Fields& f : sample) {
        for (std::size_t c = 0; c < std::min(f.size(), width); ++c) {
            const std::string digits = drawDigits(f[c]);
            if (!digits.empty()) {
                if (fullLength(digits.size(), alsoDigits)) {
                    ++counts[c].full;
                } else if (digits.size() < 5) {
                    ++counts[c].shortDraw;
                }
                counts[c].single += f[c].size() == 1 ? 1 : 0;
            }
            counts[c].issue += issueDigits(f[c]).size() >= 5 ? 1 : 0;
            counts[c].date += normalizedDate(f[c]).empty() ? 0 : 1;
        }
    }
    const double n = static_cast<double>(sample.size());
    const auto share = [n](std::size_t count) { return static_cast<double>(count) / n; };

    // Header names first.
    int namedIssue = -1, namedDraw = -1, namedDate = -1;
    for (std::size_t c = 0; c < std::min(header.size(), width); ++c) {
        const ColumnRole role = roleOfName(header[c]);
        if (role == ColumnRole::Issue && namedIssue < 0 && share(counts[c].issue) >= 0.5) {
            namedIssue = static_cast<int>(c);
        } else if (role == ColumnRole::Draw && namedDraw < 0) {
            namedDraw = static_cast<int>(c);
        } else if (role == ColumnRole::Date && namedDate < 0 && share(counts[c].date) >= 0.5) {
            namedDate = static_cast<int>(c);
        }
    }

    // The draw: one column of draws (most full, some short where zeros were dropped), or a run of
    // single-digit columns, its first five taken (a trailing span column may follow).
    std::vector<std::pair<int, int>> candidates;
    for (std::size_t c = 0; c < width;) {
        if (share(counts[c].full) >= 0.5 && share(counts[c].full + counts[c].shortDraw) >= kSure &&
            share(counts[c].single) < kSure) {
            candidates.emplace_back(int(c), int(c));
            ++c;
            continue;
        }
        std::size_t run = 0;
        while (c + run < width && share(counts[c + run].single) >= kSure) {
            ++run;
        }
        if (run >= 5 || (alsoDigits >= 2 && alsoDigits < 5 && run == std::size_t(alsoDigits))) {
            candidates.emplace_back(int(c), int(c + std::min<std::size_t>(run, 5) - 1));
        }
        c += std::max<std::size_t>(run, 1);
    }
    const auto isCandidate = [&](int c) {
        return std::any_of(candidates.begin(), candidates.end(),
                           [c](const auto& span) { return span.first <= c && c <= span.second; });
    };

    // The issue: named, or the first column of issues whose issues run one way (a column of
    // sales or prizes does not), a column of five-digit draws taken only when another could be
    // the draw.
    const auto runsOneWay = [&](std::size_t c) {
        std::size_t up = 0, down = 0, pairs = 0;
        std::string previous;
        for (const Fields& f : sample) {
            if (c >= f.size()) {
                continue;
            }
            const std::string issue = normalizedIssue(issueDigits(f[c]));
            if (issue.empty()) {
                continue;
            }
            if (!previous.empty()) {
                const auto order = compareIssues(issue, previous);
                up += order > 0 ? 1 : 0;
                down += order < 0 ? 1 : 0;
                ++pairs;
            }
            previous = issue;
        }
        return pairs == 0 || double(std::max(up, down)) >= 0.9 * double(pairs);
    };
    int issue = namedIssue;
    if (issue < 0) {
        std::vector<int> issues;
        for (std::size_t c = 0; c < width; ++c) {
            if (share(counts[c].issue) >= kSure &&
                !(share(counts[c].date) >= kSure && int(c) != namedIssue && width > 1)) {
                issues.push_back(int(c));
            }
        }
        for (int c : issues) {
            if (runsOneWay(c) && (!isCandidate(c) || candidates.size() >= 2)) {
                issue = c;
                break;
            }
        }
        for (std::size_t k = 0; issue < 0 && k < issues.size(); ++k) {
            if (!isCandidate(issues[k])) {
                issue = issues[k];
            }
        }
    }
    int date = namedDate;
    for (std::size_t c = 0; date < 0 && c < width; ++c) {
        if (int(c) != issue && share(counts[c].date) >= kSure && !isCandidate(int(c))) {
            date = int(c);
        }
    }
    std::erase_if(candidates, [&](const auto& span) {
        return (span.first <= issue && issue <= span.second) ||
               (span.first <= date && date <= span.second);
    });

    guess.columns.issue = issue;
    guess.columns.date = date;
    if (namedDraw >= 0) {
        for (const auto& span : candidates) {
            if (span.first <= namedDraw && namedDraw <= span.second) {
                guess.columns.drawFirst = span.first;
                guess.columns.drawLast = span.second;
                return guess;
            }
        }
    }
    if (candidates.empty()) {
        guess.columns = Columns{};
        guess.columns.drawAtEnd = true;
        return guess;
    }
    guess.columns.drawFirst = candidates.front().first;
    guess.columns.drawLast = candidates.front().second;
    if (candidates.size() == 1 && namedDraw < 0 && !shapesAgree(sample) &&
        fitsAtEnd(sample, alsoDigits) >= fitsColumns(sample, guess.columns, alsoDigits)) {
        // Lines of different lengths, each ending in its draw: a history pasted by hand.
        guess.columns = Columns{};
        guess.columns.drawAtEnd = true;
        return guess;
    }
    if (candidates.size() > 1) {
        guess.candidates = std::move(candidates);
    }
    return guess;
}

std::string spanName(const std::pair<int, int>& span, const Fields& header, bool json) {
    if (json && span.first == span.second && std::size_t(span.first) < header.size()) {
        return "字段 " + header[std::size_t(span.first)] + " ";
    }
    if (span.first == span.second) {
        return "第" + std::to_string(span.first + 1) + "列";
    }
    return "第" + std::to_string(span.first + 1) + "-" + std::to_string(span.second + 1) + "列";
}

std::string uncertaintyText(const std::vector<std::pair<int, int>>& candidates,
                            const Fields& header, bool json) {
    std::string names;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0) {
            names += i + 1 == candidates.size() ? "和" : "、";
        }
        names += spanName(candidates[i], header, json);
    }
    return names + "都可能是号码，请用 --draw-fields 指定";
}

// ---- Reading a record ------------------------------------------------------------------------

std::string lengthsWord(int alsoDigits) {
    return alsoDigits >= 1 && alsoDigits < 5 ? std::to_string(alsoDigits) + "位或5位" : "5位";
}

std::string runWord(int alsoDigits) {
    return alsoDigits >= 1 && alsoDigits < 5 ? "5个或" + std::to_string(alsoDigits) + "个" : "5个";
}

// The draw `digits`, as the options take it: five digits, or the other length asked for, or
// fewer padded with zeros when asked for. Empty, with the reason, when none of these.
std::string checkedDraw(std::string digits, const ImportOptions& options, std::string& reason,
                        std::string_view written) {
    if (fullLength(digits.size(), options.alsoDigits)) {
        return digits;
    }
    if (digits.size() < 5 && options.padZeros) {
        return std::string(5 - digits.size(), '0') + digits;
    }
    if (digits.size() < 5) {
        reason = "开奖号码" + inQuotes(written) + "只有" + std::to_string(digits.size()) +
                 "位（须为" + lengthsWord(options.alsoDigits) +
                 "）；若是表格去掉了开头的0，请选择补零";
    } else {
        reason = "开奖号码须为" + lengthsWord(options.alsoDigits) + "数字，" + inQuotes(written) +
                 "有" + std::to_string(digits.size()) + "位";
    }
    return {};
}

// The issue of `field`, widened, or the reason it is none.
std::string checkedIssue(std::string_view field, std::string& reason) {
    const std::string_view digits = issueDigits(field);
    std::string issue = normalizedIssue(digits);
    if (issue.empty()) {
        reason = digits.empty() ? "期号" + inQuotes(field) + "不是数字"
                                : "期号" + inQuotes(field, 48) + "有" +
                                      std::to_string(digits.size()) + "位，期号须为5到12位数字";
    }
    return issue;
}

// Column `c` in a message: "第3列", or a JSON record's "字段 opencode ".
std::string columnWord(int c, const Fields* names) {
    if (names != nullptr && c >= 0 && std::size_t(c) < names->size()) {
        return "字段 " + (*names)[std::size_t(c)] + " ";
    }
    return "第" + std::to_string(c + 1) + "列";
}

// A record read by columns; `names` are a JSON record's field names, null for a line.
bool readByColumns(const Fields& f, const Columns& columns, const ImportOptions& options,
                   const Fields* names, ReadLine& out, std::string& reason) {
    const auto at = [&](int c) -> std::string_view {
        return c >= 0 && std::size_t(c) < f.size() ? std::string_view(f[std::size_t(c)])
                                                   : std::string_view();
    };
    std::string digits;
    if (columns.drawFirst == columns.drawLast) {
        const std::string_view field = at(columns.drawFirst);
        if (field.empty()) {
            reason = columnWord(columns.drawFirst, names) + "没有开奖号码";
            return false;
        }
        digits = drawDigits(field);
        if (digits.empty()) {
            reason = inQuotes(field) + "不是开奖号码";
            return false;
        }
        // A line that writes the draw digit by digit ("2026002,1,2,3,9,5") under a header that
        // names one column: the run of single digits from that column is the draw.
        if (digits.size() == 1) {
            std::size_t run = 1;
            while (run < 5 && at(columns.drawFirst + static_cast<int>(run)).size() == 1 &&
                   digitsOnly(at(columns.drawFirst + static_cast<int>(run)))) {
                ++run;
            }
            const auto wanted = static_cast<std::size_t>(options.alsoDigits);
            if (run == 5 || (wanted > 1 && run >= wanted)) {
                const std::size_t take = run == 5 ? 5 : wanted;
                for (std::size_t k = 1; k < take; ++k) {
                    digits += at(columns.drawFirst + static_cast<int>(k));
                }
            }
        }
    } else {
        for (int c = columns.drawFirst; c <= columns.drawLast; ++c) {
            const std::string_view field = at(c);
            if (!digitsOnly(field)) {
                reason = field.empty()
                             ? columnWord(c, names) + "没有开奖号码的数字"
                             : "开奖号码的第" + std::to_string(c - columns.drawFirst + 1) + "位" +
                                   inQuotes(field) + "不是数字";
                return false;
            }
            digits += field;
        }
    }
    std::string written = digits;
    out.entry.number = checkedDraw(std::move(digits), options, reason, written);
    if (out.entry.number.empty()) {
        return false;
    }
    if (columns.issue >= 0) {
        const std::string_view field = at(columns.issue);
        if (!field.empty()) {
            out.entry.issue = checkedIssue(field, reason);
            if (out.entry.issue.empty()) {
                return false;
            }
        }
    }
    if (columns.date >= 0) {
        const std::string_view field = at(columns.date);
        if (!field.empty()) {
            out.entry.date = normalizedDate(field);
            if (out.entry.date.empty()) {
                reason = "日期" + inQuotes(field) + "不是有效的日期";
                return false;
            }
        }
    }
    if (columns.issue >= 0 || columns.date >= 0) {
        const int a = std::min(columns.issue < 0 ? columns.date : columns.issue,
                               columns.date < 0 ? columns.issue : columns.date);
        const int b = std::max(columns.issue, columns.date);
        out.label = std::string(at(a));
        if (b != a && !at(b).empty()) {
            out.label += out.label.empty() ? "" : " ";
            out.label += at(b);
        }
    } else {
        out.label = joined(f, 0, std::size_t(std::max(columns.drawFirst, 0)));
    }
    return true;
}

// A record whose draw is at its end: its last field, or its trailing run of single digits.
bool readAtEnd(const Fields& all, const ImportOptions& options, ReadLine& out,
               std::string& reason) {
    Fields f;
    for (const std::string& field : all) {
        if (!field.empty()) {
            f.push_back(field);
        }
    }
    if (f.empty()) {
        reason = "没有开奖号码";
        return false;
    }
    const int also = options.alsoDigits;
    const std::string& last = f.back();
    std::size_t drawFields = 1;
    std::string digits;
    if (digitsOnly(last) && last.size() == 1) {
        std::size_t run = 0;
        while (run < f.size() && f[f.size() - 1 - run].size() == 1 &&
               digitsOnly(f[f.size() - 1 - run])) {
            ++run;
        }
        if (!fullLength(run, also) && !(run < 5 && options.padZeros && run > 1)) {
            reason = "行末有" + std::to_string(run) + "个一位数字，开奖号码须为" + runWord(also);
            return false;
        }
        for (std::size_t k = f.size() - run; k < f.size(); ++k) {
            digits += f[k];
        }
        drawFields = run;
    } else {
        digits = drawDigits(last);
        if (digits.empty()) {
            reason = "行末的" + inQuotes(last) + "不是开奖号码";
            return false;
        }
        if (!fullLength(digits.size(), also) && !(digits.size() < 5 && options.padZeros)) {
            reason = "开奖号码须为" + lengthsWord(also) + "数字，行末的" + inQuotes(last) + "有" +
                     std::to_string(digits.size()) + "位";
            return false;
        }
    }
    // Below five digits, a short draw after a five-digit field may be a trailing column (a sum,
    // a span) after the real draw: neither is taken.
    if (also >= 1 && also < 5 && digits.size() == std::size_t(also)) {
        for (std::size_t k = f.size() - drawFields; k-- > 0;) {
            if (digitsOnly(f[k]) && f[k].size() == 5) {
                reason = "开奖号码不明确：" + f[k] + " 还是 " + digits;
                return false;
            }
        }
    }
    std::string written = digits;
    out.entry.number = checkedDraw(std::move(digits), options, reason, written);
    if (out.entry.number.empty()) {
        return false;
    }
    for (std::size_t k = 0; k + drawFields < f.size(); ++k) {
        if (out.entry.issue.empty() && issueDigits(f[k]).size() >= 5) {
            out.entry.issue = checkedIssue(f[k], reason);
            if (out.entry.issue.empty()) {
                return false;
            }
        } else if (out.entry.date.empty()) {
            out.entry.date = normalizedDate(f[k]);
        }
    }
    out.label = joined(f, 0, f.size() - drawFields);
    return true;
}

// What the first records of a source tell: its header, the sample the guess looks at, the
// preview's rows.
struct Opening {
    Fields header;
    std::vector<Fields> sample;
    std::vector<Fields> rows;
    std::vector<std::size_t> rowLines;
};

Opening openingOf(const Input& source) {
    Opening opening;
    if (source.json) {
        opening.header = source.jsonHeader;
    }
    Fields lastHeader;
    forEachRecord(source, [&](std::size_t line, LineKind kind, const Fields& fields) {
        if (kind == LineKind::Header && opening.sample.empty()) {
            lastHeader = fields;
        }
        if (kind != LineKind::Data) {
            return true;
        }
        if (opening.sample.empty() && !source.json) {
            opening.header = lastHeader;
        }
        if (opening.rows.size() < kPreviewRows) {
            opening.rows.push_back(fields);
            opening.rowLines.push_back(line);
        }
        opening.sample.push_back(fields);
        return opening.sample.size() < kGuessSample;
    });
    return opening;
}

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
    if (inDraw(c.issue) || inDraw(c.date) || (c.issue >= 0 && c.issue == c.date)) {
        return refusal("期号、号码和日期须在不同的列");
    }
    return {};
}

} // namespace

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

files::Result<Preview> previewImport(std::string_view bytes, const ImportOptions& options) {
    files::Result<Input> source = load(bytes, options.encoding);
    if (!source) {
        return source.failure();
    }
    Opening opening = openingOf(*source);
    Preview preview;
    preview.encoding = source->encoding;
    preview.json = source->json;
    preview.header = std::move(opening.header);
    preview.rows = std::move(opening.rows);
    preview.rowLines = std::move(opening.rowLines);
    const Guess guess = guessColumns(opening.sample, preview.header, options.alsoDigits);
    preview.guess = guess.columns;
    for (const auto& span : guess.candidates) {
        preview.drawCandidates.push_back(span.first);
    }
    if (!guess.candidates.empty()) {
        preview.uncertainty = uncertaintyText(guess.candidates, preview.header, preview.json);
    }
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
    if (options.columns) {
        reading.columns = *options.columns;
        if (files::Result<void> checked = checkColumns(reading.columns); !checked) {
            return checked.failure();
        }
    } else {
        const Opening opening = openingOf(*source);
        const Guess guess = guessColumns(opening.sample, opening.header, options.alsoDigits);
        if (!guess.candidates.empty()) {
            return refusal(uncertaintyText(guess.candidates, opening.header, source->json));
        }
        reading.columns = guess.columns;
    }

    // Each issue as a number with its length above it (at most 12 digits fit below bit 40), and
    // its place among the issues: 16 bytes a draw, sorted at the end to find the repeats.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> issues;
    int direction = 0; // +1 ascending, -1 descending, 0 not known yet
    std::string previousIssue, previousDate;
    std::string reason;
    const Fields* names = source->json ? &source->jsonHeader : nullptr;
    ReadLine read;
    forEachRecord(*source, [&](std::size_t line, LineKind kind, const Fields& fields) {
        reading.lines = line;
        const auto refuse = [&](std::string why) {
            reading.refused.push_back({line, std::move(why)});
            return reading.refused.size() <= kMostRefused;
        };
        if (kind == LineKind::TooLong) {
            return refuse("这一行太长（超过" + std::to_string(kLongestLine) +
                          "字节），不是开奖记录");
        }
        if (kind != LineKind::Data) {
            ++reading.skipped;
            return true;
        }
        read = ReadLine{};
        read.line = line;
        reason.clear();
        const bool ok = reading.columns.drawAtEnd
                            ? readAtEnd(fields, options, read, reason)
                            : readByColumns(fields, reading.columns, options, names, read, reason);
        if (ok && read.entry.issue.empty() && options.issueRequired) {
            reason = "没有期号";
        }
        if (!reason.empty() || !ok) {
            return refuse(reason.empty() ? "无法读取" : reason);
        }
        const std::string& issue = read.entry.issue;
        if (!issue.empty()) {
            issues.emplace_back(std::uint64_t(issue.size()) << 40 | std::stoull(issue),
                                std::uint32_t(issues.size()));
            if (!previousIssue.empty()) {
                const auto order = compareIssues(issue, previousIssue);
                const int step = order > 0 ? 1 : order < 0 ? -1 : 0;
                if (direction == 0) {
                    direction = step;
                } else if (step != 0 && step != direction) {
                    reading.issuesOutOfOrder.push_back(issue);
                }
                if (step != 0 && step == direction && !previousDate.empty() &&
                    !read.entry.date.empty() &&
                    read.entry.date.compare(previousDate) * direction < 0) {
                    reading.datesBackwards.push_back(issue);
                }
            }
            previousIssue = issue;
            previousDate = read.entry.date;
        }
        onRead(read);
        return true;
    });

    if (reading.refused.size() > kMostRefused) {
        return refusal("无法读取的行超过" + std::to_string(kMostRefused) + "行（到第" +
                       std::to_string(reading.lines) + "行为止），这不像开奖历史：第" +
                       std::to_string(reading.refused.front().line) + "行" +
                       reading.refused.front().reason);
    }
    std::sort(issues.begin(), issues.end());
    std::vector<std::pair<std::uint32_t, std::uint64_t>> repeats; // place, issue
    for (std::size_t i = 1; i < issues.size(); ++i) {
        if (issues[i].first == issues[i - 1].first) {
            repeats.emplace_back(issues[i].second, issues[i].first);
        }
    }
    std::sort(repeats.begin(), repeats.end());
    for (const auto& [place, key] : repeats) {
        const std::string digits = std::to_string(key & ((std::uint64_t(1) << 40) - 1));
        reading.duplicateIssues.push_back(std::string((key >> 40) - digits.size(), '0') + digits);
    }
    return reading;
}

files::Result<ImportReading> readImport(std::string_view bytes, const ImportOptions& options) {
    std::vector<ReadLine> draws;
    files::Result<ImportReading> reading =
        scanImport(bytes, options, [&draws](const ReadLine& read) { draws.push_back(read); });
    if (reading) {
        reading->draws = std::move(draws);
    }
    return reading;
}

int columnNamed(const Preview& preview, std::string_view name) {
    for (std::size_t c = 0; c < preview.header.size(); ++c) {
        if (preview.header[c] == name) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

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

/*
 * Guesses which columns of a sample of split records hold the issue, the date and the draw.
 * headerMeaning reads each header word as a place, the issue, the date, the draw or something
 * else, and Guesser tallies per column how many records hold whole draws, single digits,
 * issue-like numbers or dates there. guessColumns takes the draw the header names when it names
 * one, and otherwise gathers candidate columns and runs of one-digit columns, then picks the issue
 * and date outside them. When more than one span could be the draw it returns the spans and a
 * question instead of columns. When record lengths disagree and reading the draw at each line's
 * end fits as well, it falls back to that.
 */
#include "draws/column_guess.h"

#include "draws/import_fields.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zorvane::draws::importing {

namespace {

// The guess looks at the first this many columns.
constexpr std::size_t kMostColumns = 256;
// A column holds the issue, the date or the draw when this share of the records agree.
constexpr double kSure = 0.8;
// Issues follow each other in steps at most this large (a new year: 2025365 to 2026001).
constexpr std::uint64_t kLongestIssueStep = 1000;

using Sample = std::vector<std::vector<std::string>>;
using Span = std::pair<int, int>;

// `name` in lower case, without spaces, underscores and dashes: "Pos_1" and "pos1" alike.
std::string plainWord(std::string_view name) {
    // Only ASCII capitals are lowered; the bytes of Chinese characters fall outside 'A'..'Z' and
    // pass unchanged.
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '_' || c == '-') {
            continue;
        }
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

bool contains(std::string_view word, std::string_view part) {
    return word.find(part) != std::string_view::npos;
}

// The place (1 to 5) a header word names, or 0.
int placeOf(const std::string& w) {
    // Accepted forms for place p: the Chinese place word alone or with 位/位数, ordinal or digit
    // forms with 第 and 位/球, and any Latin prefix followed by the digit, so "Pos_1" gives "pos1"
    // and place 1, "d3" place 3.
    static constexpr std::string_view kChinese[] = {"万", "千", "百", "十", "个"};
    static constexpr std::string_view kOrdinal[] = {"一", "二", "三", "四", "五"};
    static constexpr std::string_view kLatin[] = {"pos", "position", "d",     "n",  "num", "ball",
                                                  "球",  "digit",    "place", "no", "号"};
    for (int p = 1; p <= 5; ++p) {
        const std::string digit(1, char('0' + p));
        const std::string_view chinese = kChinese[p - 1];
        const std::string_view ordinal = kOrdinal[p - 1];
        for (const std::string& form :
             {std::string(chinese), std::string(chinese) + "位", std::string(chinese) + "位数",
              "第" + std::string(ordinal) + "位", "第" + digit + "位", std::string(ordinal) + "位",
              digit + "位", "第" + std::string(ordinal) + "球", "第" + digit + "球"}) {
            if (w == form) {
                return p;
            }
        }
        for (std::string_view latin : kLatin) {
            if (w == std::string(latin) + digit) {
                return p;
            }
        }
    }
    return 0;
}

} // namespace

// The order of checks decides overlaps: places first, then the words that name no draw, then
// issue, draw and date, so a word matching several lists takes the first.
HeaderMeaning headerMeaning(std::string_view name) {
    const std::string w = plainWord(name);
    if (w.empty()) {
        return {};
    }
    if (const int place = placeOf(w); place > 0) {
        return {HeaderWord::Place, place};
    }
    // Never the draw, though some hold digits like it. Looked at before the draw's words:
    // "试机号码" and "前三号码" name no draw.
    for (std::string_view part :
         {"注数",  "注",    "winner", "试机",   "前三",   "中三",  "后三", "前二", "后二",
          "前2",   "后2",   "前3",    "后3",    "和值",   "和数",  "跨度", "销售", "销量",
          "奖池",  "奖金",  "奖额",   "一等奖", "二等奖", "sales", "sale", "pool", "jackpot",
          "prize", "bonus", "amount", "money",  "trial",  "test",  "span", "sum",  "大小",
          "奇偶",  "形态",  "质合",   "012",    "count"}) {
        // Substring match, so any word containing one of these parts is Other, whatever else it
        // holds.
        if (contains(w, part)) {
            return {HeaderWord::Other, 0};
        }
    }
    for (std::string_view word : {"期号", "期数", "期次", "期", "issue", "issueno", "expect",
                                  "qihao", "period", "term", "drawno", "drawnum", "qh"}) {
        // Exact match against the list, or any word that contains 期号 (decided on the first pass of
        // the loop).
        if (w == word || contains(w, "期号")) {
            return {HeaderWord::Issue, 0};
        }
    }
    for (std::string_view word :
         {"开奖号码", "号码",       "中奖号码",    "开奖结果",      "奖号",
          "开奖号",   "opencode",   "code",        "number",        "numbers",
          "draw",     "drawnumber", "drawnumbers", "winningnumber", "winningnumbers",
          "result",   "results",    "haoma",       "kjhm",          "lotterynumber"}) {
        // Exact match, or any word containing 开奖号码 or 开奖结果.
        if (w == word || contains(w, "开奖号码") || contains(w, "开奖结果")) {
            return {HeaderWord::Draw, 0};
        }
    }
    for (std::string_view word : {"日期", "开奖日期", "开奖时间", "时间", "date", "opentime",
                                  "time", "day", "kjsj", "drawdate", "drawtime"}) {
        // Exact match, or any word containing 日期; "时间" and the like count only when exact.
        if (w == word || contains(w, "日期")) {
            return {HeaderWord::Date, 0};
        }
    }
    return {};
}

namespace {

// A whole draw has 5 digits, or exactly `alsoDigits` when that is 1 to 4: with alsoDigits 3,
// lengths 3 and 5 pass; with 0 or 5 and up, only 5.
bool fullLength(std::size_t length, int alsoDigits) {
    return length == 5 || (alsoDigits >= 1 && alsoDigits < 5 && length == std::size_t(alsoDigits));
}

// Per-column tallies over the sample: whole draws, shorter digit strings, one-character digit
// fields, fields with at least 5 issue digits, and fields that read as dates.
struct Counts {
    std::size_t full = 0, shortDraw = 0, single = 0, issue = 0, date = 0;
};

// Whether most records have the same number of fields.
bool shapesAgree(const Sample& sample) {
    // The size shared by most records is the longest run of equal sizes once sorted; with 10
    // records of which 8 have 7 fields, 8 >= 0.8 * 10 and shapes agree.
    std::vector<std::size_t> sizes;
    for (const auto& f : sample) {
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
std::size_t fitsAtEnd(const Sample& sample, int alsoDigits) {
    std::size_t fits = 0;
    for (const auto& f : sample) {
        std::size_t last = f.size();
        // Trailing empty fields, as left by a separator at line end, are skipped; a record of only
        // empty fields counts for nothing.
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
        // Two or more trailing one-digit fields are the draw written digit by digit
        // ("2025001,1,2,3,4,5" gives run 5); otherwise the last field's own digits are measured
        // ("2025001 12345" gives 5).
        const std::size_t length = run > 1 ? run : drawDigits(f[last - 1]).size();
        fits += fullLength(length, alsoDigits) ? 1 : 0;
    }
    return fits;
}

// How many records hold a whole draw in `columns`.
std::size_t fitsColumns(const Sample& sample, const Columns& columns, int alsoDigits) {
    std::size_t fits = 0;
    for (const auto& f : sample) {
        // Records too short to reach the last draw column count as not fitting.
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

std::string spanName(const Span& span, const std::vector<std::string>& header, bool json) {
    // A JSON record's single field is named by its key; otherwise columns are named 1-based, as
    // "第3列" or "第3-7列".
    if (json && span.first == span.second && std::size_t(span.first) < header.size()) {
        return "字段 " + header[std::size_t(span.first)] + " ";
    }
    if (span.first == span.second) {
        return "第" + std::to_string(span.first + 1) + "列";
    }
    return "第" + std::to_string(span.first + 1) + "-" + std::to_string(span.second + 1) + "列";
}

std::string uncertaintyText(const std::vector<Span>& spans, const std::vector<std::string>& header,
                            bool json) {
    std::string names;
    // Joins names with 、 and puts 和 before the last: three spans read "A、B和C".
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (i > 0) {
            names += i + 1 == spans.size() ? "和" : "、";
        }
        names += spanName(spans[i], header, json);
    }
    if (spans.size() == 1) {
        return names + "都是一位数字，其中哪几列是号码不明确";
    }
    return names + "都可能是号码";
}

class Guesser {
public:
    Guesser(const Sample& sample, const std::vector<std::string>& header, int alsoDigits)
        : sample_(sample) {
        // The width is the longest record or header, capped at kMostColumns; later columns are
        // never looked at.
        for (const auto& f : sample) {
            width_ = std::max(width_, std::min(f.size(), kMostColumns));
        }
        width_ = std::max(width_, std::min(header.size(), kMostColumns));
        counts_.resize(width_);
        meanings_.resize(width_);
        for (std::size_t c = 0; c < std::min(header.size(), width_); ++c) {
            meanings_[c] = headerMeaning(header[c]);
        }
        // A header that names columns most records do not reach describes none of them (a
        // stray line of words in a pasted history): it names nothing.
        std::vector<std::size_t> reaching(width_ + 1, 0);
        for (const auto& f : sample) {
            ++reaching[std::min(f.size(), width_)];
        }
        std::size_t atLeast = 0;
        for (std::size_t c = width_; c-- > 0;) {
            atLeast += reaching[c + 1];
            if (double(atLeast) < 0.5 * double(sample.size()) &&
                meanings_[c].word != HeaderWord::None) {
                std::fill(meanings_.begin(), meanings_.end(), HeaderMeaning{});
                break;
            }
        }
        for (const auto& f : sample) {
            for (std::size_t c = 0; c < std::min(f.size(), width_); ++c) {
                const std::string digits = drawDigits(f[c]);
                if (!digits.empty()) {
                    if (fullLength(digits.size(), alsoDigits)) {
                        ++counts_[c].full;
                    } else if (digits.size() < 5) {
                        ++counts_[c].shortDraw;
                    }
                    // A single is counted only for a one-character field that also yields draw
                    // digits; issue and date counts are taken from every field.
                    counts_[c].single += f[c].size() == 1 ? 1 : 0;
                }
                counts_[c].issue += issueDigits(f[c]).size() >= 5 ? 1 : 0;
                counts_[c].date += normalizedDate(f[c]).empty() ? 0 : 1;
            }
        }
    }

    int width() const { return static_cast<int>(width_); }
    const HeaderMeaning& meaning(int c) const { return meanings_[std::size_t(c)]; }
    bool named(int c) const { return meaning(c).word != HeaderWord::None; }

    double share(std::size_t count) const {
        // An empty sample gives every share 0, so no column qualifies as anything.
        return sample_.empty() ? 0.0 : double(count) / double(sample_.size());
    }
    bool singles(int c) const { return share(counts_[std::size_t(c)].single) >= kSure; }
    bool drawsColumn(int c) const {
        const Counts& k = counts_[std::size_t(c)];
        // At least half must be whole draws and 80% whole or shorter; fields with more than 5
        // digits count toward neither, and a column of single digits is never a whole-draw column.
        return share(k.full) >= 0.5 && share(k.full + k.shortDraw) >= kSure && !singles(c);
    }
    bool issues(int c) const { return share(counts_[std::size_t(c)].issue) >= kSure; }
    bool dates(int c) const { return share(counts_[std::size_t(c)].date) >= kSure; }

    // Whether the issues of column `c` follow each other one way in small steps, as issues do
    // and draws, sales and prizes do not.
    bool stepsLikeIssues(int c) const {
        std::size_t pairs = 0, up = 0, down = 0;
        std::optional<std::uint64_t> previous;
        for (const auto& f : sample_) {
            if (std::size_t(c) >= f.size()) {
                continue;
            }
            // Records without issue digits in this column are passed over, so each step compares
            // with the last record that had one.
            const std::string issue = normalizedIssue(issueDigits(f[std::size_t(c)]));
            if (issue.empty()) {
                continue;
            }
            const std::uint64_t value = std::stoull(issue);
            if (previous) {
                ++pairs;
                // Steps count within kLongestIssueStep either way; 2025365 to 2026001 is 636 and
                // counts as up. At least 90% of steps must go one direction.
                up += value > *previous && value - *previous <= kLongestIssueStep ? 1 : 0;
                down += value < *previous && *previous - value <= kLongestIssueStep ? 1 : 0;
            }
            previous = value;
        }
        return pairs > 0 && double(std::max(up, down)) >= 0.9 * double(pairs);
    }

    // The run of one-digit columns from `c` that the header does not name as anything but a
    // place, at most `most` long.
    int runFrom(int c, int most) const {
        int run = 0;
        // The `run == 0` clause lets the first column carry any name, since namedDraw starts the
        // run on the column named as the draw.
        while (c + run < width() && run < most && singles(c + run) &&
               (meaning(c + run).word == HeaderWord::None ||
                meaning(c + run).word == HeaderWord::Place || run == 0)) {
            ++run;
        }
        return run;
    }

    // The leftmost column with that meaning, or -1.
    int namedColumn(HeaderWord word) const {
        for (int c = 0; c < width(); ++c) {
            if (meaning(c).word == word) {
                return c;
            }
        }
        return -1;
    }

private:
    const Sample& sample_;
    std::size_t width_ = 0;
    std::vector<Counts> counts_;
    std::vector<HeaderMeaning> meanings_;
};

// The draw the header names: one column, a run under one name, or the run of its places.
// Unset when the header names no draw; `problem` set when it names places that are no run.
std::optional<Span> namedDraw(const Guesser& g, int alsoDigits, std::string& problem) {
    if (const int c = g.namedColumn(HeaderWord::Draw); c >= 0) {
        // A draw name over single digits covers the run after it: with alsoDigits 3, a run of 4
        // takes 3 columns, a run of 5 takes 5; with alsoDigits 0 a run of 4 takes all 4.
        if (g.singles(c)) { // one name over a draw written digit by digit
            const int run = g.runFrom(c, 5);
            const int take = run == 5 || alsoDigits < 2 || alsoDigits >= 5
                                 ? std::max(run, 1)
                                 : std::min(run, alsoDigits);
            return Span{c, c + take - 1};
        }
        return Span{c, c};
    }
    std::vector<std::pair<int, int>> places; // column, place
    for (int c = 0; c < g.width(); ++c) {
        if (g.meaning(c).word == HeaderWord::Place) {
            places.emplace_back(c, g.meaning(c).place);
        }
    }
    if (places.empty()) {
        return std::nullopt;
    }
    // Named places must sit in adjacent columns, rising by one each: 百十个 over columns 4-6 passes,
    // 万百 or 千万 is refused.
    for (std::size_t i = 1; i < places.size(); ++i) {
        if (places[i].first != places[i - 1].first + 1 ||
            places[i].second != places[i - 1].second + 1) {
            problem = "表头所标的各位不相邻或不是从高位到低位";
            return std::nullopt;
        }
    }
    // Places named but the first place column holds whole draws: the draw is that one column.
    if (g.drawsColumn(places.front().first)) { // the places named, the draw written whole
        return Span{places.front().first, places.front().first};
    }
    return Span{places.front().first, places.back().first};
}

} // namespace

ColumnGuess guessColumns(const Sample& sample, const std::vector<std::string>& header,
                         int alsoDigits, bool json) {
    ColumnGuess guess;
    // With no records to judge, the draw is read at each line's end and nothing else is set.
    if (sample.empty()) {
        guess.columns.drawAtEnd = true;
        return guess;
    }
    const Guesser g(sample, header, alsoDigits);
    const auto inSpan = [](const Span& s, int c) { return s.first <= c && c <= s.second; };

    // The issue and the date the header names, when their columns hold some.
    int issue = g.namedColumn(HeaderWord::Issue);
    int date = g.namedColumn(HeaderWord::Date);

    std::string problem;
    const std::optional<Span> named = namedDraw(g, alsoDigits, problem);
    std::vector<Span> candidates;
    std::vector<Span> asked; // what the uncertainty names
    // Places named out of order make the result uncertain at once, with that problem as the
    // question.
    bool uncertain = !problem.empty();
    if (!named && !uncertain) {
        std::vector<Span> strays;
        bool longRun = false;
        for (int c = 0; c < g.width();) {
            if (g.named(c)) {
                ++c;
                continue;
            }
            // Unnamed columns only: a whole-draw column is a single-column candidate, else a run
            // of one-digit columns is measured.
            if (g.drawsColumn(c)) {
                candidates.emplace_back(c, c);
                ++c;
                continue;
            }
            int run = 0;
            while (c + run < g.width() && !g.named(c + run) && g.singles(c + run)) {
                ++run;
            }
            if (run == 0) {
                ++c;
                continue;
            }
            const Span span{c, c + run - 1};
            // With alsoDigits 0, a run of 5 is a candidate, a run of 3 a stray, a run of 7 a
            // candidate marked long; a run of 1 is always a stray since a draw needs more than one
            // column.
            if (fullLength(std::size_t(run), alsoDigits) && run > 1) {
                candidates.push_back(span);
            } else if (run > 5) {
                candidates.push_back(span);
                longRun = true;
            } else {
                strays.push_back(span);
            }
            c += run;
        }
        // The issue: a column of issues that follow each other, or else the first column of
        // issues that could not be the draw.
        if (issue < 0) {
            for (int c = 0; c < g.width() && issue < 0; ++c) {
                if (!g.named(c) && g.issues(c) && !g.dates(c) && g.stepsLikeIssues(c)) {
                    issue = c;
                }
            }
            for (int c = 0; c < g.width() && issue < 0; ++c) {
                const bool candidate = std::any_of(candidates.begin(), candidates.end(),
                                                   [&](const Span& s) { return inSpan(s, c); });
                if (!g.named(c) && g.issues(c) && !g.dates(c) && !candidate) {
                    issue = c;
                }
            }
        }
        if (date < 0) {
            for (int c = 0; c < g.width() && date < 0; ++c) {
                const bool candidate = std::any_of(candidates.begin(), candidates.end(),
                                                   [&](const Span& s) { return inSpan(s, c); });
                if (!g.named(c) && c != issue && g.dates(c) && !candidate) {
                    date = c;
                }
            }
        }
        // Candidates covering the chosen issue or date column are dropped; an unset -1 matches no
        // span.
        std::erase_if(candidates,
                      [&](const Span& s) { return inSpan(s, issue) || inSpan(s, date); });
        const bool runChosen =
            candidates.size() == 1 && candidates.front().first != candidates.front().second;
        // Several candidates, a run longer than a draw, or a chosen run beside stray one-digit
        // runs leave the choice to the player; strays join the question only in the last two
        // cases, sorted by column.
        if (candidates.size() > 1 || longRun || (runChosen && !strays.empty())) {
            uncertain = true;
            asked = candidates;
            if (runChosen || longRun) {
                asked.insert(asked.end(), strays.begin(), strays.end());
            }
            std::sort(asked.begin(), asked.end());
        }
    }
    // An uncertain guess keeps the issue and date found but sets no draw columns.
    if (uncertain) {
        guess.columns = Columns{};
        guess.columns.issue = issue;
        guess.columns.date = date;
        guess.candidates = asked;
        guess.uncertainty = problem.empty() ? uncertaintyText(asked, header, json) : problem;
        return guess;
    }

    guess.columns.issue = issue;
    guess.columns.date = date;
    if (named) {
        guess.columns.drawFirst = named->first;
        guess.columns.drawLast = named->second;
        // A named draw covering the issue or date column wins, and that column is unset.
        if (inSpan(*named, issue)) {
            guess.columns.issue = -1;
        }
        if (inSpan(*named, date)) {
            guess.columns.date = -1;
        }
    } else if (candidates.empty()) {
        guess.columns = Columns{};
        guess.columns.drawAtEnd = true;
        return guess;
    } else {
        guess.columns.drawFirst = candidates.front().first;
        guess.columns.drawLast = candidates.front().second;
    }
    // Ties go to reading at the end: uneven lines where the end fits as many records as the chosen
    // columns are read that way.
    if (!shapesAgree(sample) &&
        fitsAtEnd(sample, alsoDigits) >= fitsColumns(sample, guess.columns, alsoDigits)) {
        // Lines of different lengths, each ending in its draw: a history pasted by hand.
        guess.columns = Columns{};
        guess.columns.drawAtEnd = true;
    }
    return guess;
}

} // namespace zorvane::draws::importing

/*
 * Reads one record's fields into a draw entry. read clears the caller's ReadLine and digits_, then
 * takes one of two paths. readByColumns works when Columns fixes where the draw, issue and date
 * sit; readAtEnd works when the draw is the last non-empty field or a trailing run of single
 * digits, with the issue and date sought among the fields before it. Both paths gather the draw's
 * digits into digits_ and let takeDraw judge their length against the options. present_ and
 * digits_ are kept between records so their buffers are reused.
 */
#include "draws/record_reading.h"

#include "draws/draw_entry.h"

#include <algorithm>

namespace zorvane::draws::importing {

namespace {

// Five digits always pass; an alsoDigits of 1 to 4 also lets that exact length pass. With
// alsoDigits 3, lengths 3 and 5 pass and 4 fails; with 0 only 5 passes.
bool fullLength(std::size_t length, int alsoDigits) {
    return length == 5 || (alsoDigits >= 1 && alsoDigits < 5 && length == std::size_t(alsoDigits));
}

std::string lengthsWord(int alsoDigits) {
    return alsoDigits >= 1 && alsoDigits < 5 ? std::to_string(alsoDigits) + "位或5位" : "5位";
}

std::string runWord(int alsoDigits) {
    return alsoDigits >= 1 && alsoDigits < 5 ? "5个或" + std::to_string(alsoDigits) + "个" : "5个";
}

bool singleDigit(std::string_view field) {
    return field.size() == 1 && isDigit(field[0]);
}

// Appends the digits of a draw written as one field to `digits`; false when it is none.
bool appendDrawDigits(std::string_view field, std::string& digits) {
    // A plain run of digits is appended whatever its length; takeDraw judges the length later.
    if (digitsOnly(field)) {
        digits.append(field);
        return true;
    }
    // drawDigits gives "" for a field that is no draw, so appending it leaves digits unchanged on
    // failure.
    const std::string spaced = drawDigits(field);
    digits += spaced;
    return !spaced.empty();
}

// The issue of `field`, widened, into `issue`; false, with the reason, when it is none.
bool takeIssue(std::string_view field, std::string& issue, std::string& reason) {
    const std::string_view digits = issueDigits(field);
    issue = normalizedIssue(digits);
    if (issue.empty()) {
        // The message tells a field with no issue digits at all apart from one whose digits were
        // found but refused, and gives their count.
        reason = digits.empty() ? "期号" + inQuotes(field) + "不是数字"
                                : "期号" + inQuotes(field, 48) + "有" +
                                      std::to_string(digits.size()) + "位，期号须为5到12位数字";
        return false;
    }
    return true;
}

// Empty fields are skipped and the rest joined by single spaces; last is clamped to the field
// count. For example, ["2026001","","周一"] from 0 to 3 gives "2026001 周一".
void joinInto(std::string& out, const Fields& fields, std::size_t first, std::size_t last) {
    out.clear();
    for (std::size_t k = first; k < last && k < fields.size(); ++k) {
        if (fields[k].empty()) {
            continue;
        }
        if (!out.empty()) {
            out += ' ';
        }
        out.append(fields[k]);
    }
}

} // namespace

RecordReader::RecordReader(const Columns& columns, const ImportOptions& options,
                           const std::vector<std::string>* names)
    : columns_(columns), options_(options), names_(names) {
    // These are reserved up front so that reading records does not grow them; a draw's digits come
    // from one line, so kLongestLine bounds digits_.
    present_.reserve(64);
    digits_.reserve(kLongestLine);
}

bool RecordReader::read(const Fields& fields, ReadLine& out, std::string& reason) {
    // Every part of out is reset, since the same ReadLine is filled record after record.
    out.entry.issue.clear();
    out.entry.number.clear();
    out.entry.date.clear();
    out.entry.source = Source::Imported;
    out.label.clear();
    digits_.clear();
    return columns_.drawAtEnd ? readAtEnd(fields, out, reason) : readByColumns(fields, out, reason);
}

// The draw in `digits_` as the options take it: five digits, or the other length asked for, or
// fewer padded with zeros when asked for.
bool RecordReader::takeDraw(ReadLine& out, std::string& reason) {
    // With padZeros, "123" becomes "00123". If alsoDigits is 3, "123" already passes fullLength
    // and is kept unpadded.
    const std::size_t n = digits_.size();
    if (fullLength(n, options_.alsoDigits)) {
        out.entry.number.assign(digits_);
        return true;
    }
    if (n < 5 && options_.padZeros) {
        out.entry.number.assign(5 - n, '0');
        out.entry.number += digits_;
        return true;
    }
    if (n < 5) {
        reason = "开奖号码" + inQuotes(digits_) + "只有" + std::to_string(n) + "位（须为" +
                 lengthsWord(options_.alsoDigits) + "）；若是表格去掉了开头的0，请选择补零";
    } else {
        reason = "开奖号码须为" + lengthsWord(options_.alsoDigits) + "数字，" + inQuotes(digits_) +
                 "有" + std::to_string(n) + "位";
    }
    return false;
}

bool RecordReader::readByColumns(const Fields& f, ReadLine& out, std::string& reason) {
    const auto at = [&](int c) -> std::string_view {
        return c >= 0 && std::size_t(c) < f.size() ? f[std::size_t(c)] : std::string_view();
    };
    const auto columnWord = [&](int c) {
        if (names_ != nullptr && c >= 0 && std::size_t(c) < names_->size()) {
            return "字段 " + (*names_)[std::size_t(c)] + " ";
        }
        return "第" + std::to_string(c + 1) + "列";
    };
    const Columns& columns = columns_;
    if (columns.drawFirst == columns.drawLast) {
        const std::string_view field = at(columns.drawFirst);
        if (field.empty()) {
            reason = columnWord(columns.drawFirst) + "没有开奖号码";
            return false;
        }
        if (!appendDrawDigits(field, digits_)) {
            reason = inQuotes(field) + "不是开奖号码";
            return false;
        }
        // A line that writes the draw digit by digit ("2026002,1,2,3,9,5") under a header that
        // names one column: the run of single digits from that column is the draw.
        if (digits_.size() == 1) {
            // A single digit in the draw column may start a digit-by-digit draw. Up to five
            // single-digit fields from there are counted. For "2026002,1,2,3,9,5" with drawFirst
            // 1, the run is 5 and digits_ becomes "12395". If the run is too short, only the one
            // digit is left for takeDraw to judge.
            std::size_t run = 1;
            while (run < 5 && singleDigit(at(columns.drawFirst + static_cast<int>(run)))) {
                ++run;
            }
            const auto wanted = static_cast<std::size_t>(options_.alsoDigits);
            if (run == 5 || (wanted > 1 && run >= wanted)) {
                const std::size_t take = run == 5 ? 5 : wanted;
                for (std::size_t k = 1; k < take; ++k) {
                    digits_.append(at(columns.drawFirst + static_cast<int>(k)));
                }
            }
        }
    } else {
        // Each column in the range must hold exactly one digit. An empty one is named by its
        // column; any other is named by its place within the draw, counted from 1.
        for (int c = columns.drawFirst; c <= columns.drawLast; ++c) {
            const std::string_view field = at(c);
            if (!singleDigit(field)) {
                reason = field.empty()
                             ? columnWord(c) + "没有开奖号码的数字"
                             : "开奖号码的第" + std::to_string(c - columns.drawFirst + 1) + "位" +
                                   inQuotes(field) + "不是一位数字";
                return false;
            }
            digits_.append(field);
        }
    }
    if (!takeDraw(out, reason)) {
        return false;
    }
    // The issue and date are optional; they are checked only when their field is non-empty, and a
    // date that normalizedDate cannot read refuses the record.
    if (const std::string_view field = at(columns.issue); !field.empty()) {
        if (!takeIssue(field, out.entry.issue, reason)) {
            return false;
        }
    }
    if (const std::string_view field = at(columns.date); !field.empty()) {
        out.entry.date = normalizedDate(field);
        if (out.entry.date.empty()) {
            reason = "日期" + inQuotes(field) + "不是有效的日期";
            return false;
        }
    }
    if (columns.issue >= 0 || columns.date >= 0) {
        drawLabel(at(columns.issue), at(columns.date), out.label);
    } else {
        // With no issue or date column, the label is the fields before the draw joined together. A
        // negative drawFirst gives an empty label.
        joinInto(out.label, f, 0, std::size_t(std::max(columns.drawFirst, 0)));
    }
    return true;
}

bool RecordReader::readAtEnd(const Fields& all, ReadLine& out, std::string& reason) {
    // Empty fields are dropped here, so "last" and "run" count only filled fields.
    Fields& f = present_;
    f.clear();
    for (const std::string_view field : all) {
        if (!field.empty()) {
            f.push_back(field);
        }
    }
    if (f.empty()) {
        reason = "没有开奖号码";
        return false;
    }
    const int also = options_.alsoDigits;
    const std::string_view last = f.back();
    std::size_t drawFields = 1;
    if (singleDigit(last)) {
        std::size_t run = 0;
        while (run < f.size() && singleDigit(f[f.size() - 1 - run])) {
            ++run;
        }
        // A trailing run passes at a full length, or, with padZeros, at 2 to 4 digits. For
        // example, ["2026001","7","8"] with padZeros passes and takeDraw pads it to "00078".
        if (!fullLength(run, also) && !(run < 5 && options_.padZeros && run > 1)) {
            reason = "行末有" + std::to_string(run) + "个一位数字，开奖号码须为" + runWord(also);
            return false;
        }
        for (std::size_t k = f.size() - run; k < f.size(); ++k) {
            digits_.append(f[k]);
        }
        drawFields = run;
    } else {
        if (!appendDrawDigits(last, digits_)) {
            reason = "行末的" + inQuotes(last) + "不是开奖号码";
            return false;
        }
        if (!fullLength(digits_.size(), also) && !(digits_.size() < 5 && options_.padZeros)) {
            reason = "开奖号码须为" + lengthsWord(also) + "数字，行末的" + inQuotes(last) + "有" +
                     std::to_string(digits_.size()) + "位";
            return false;
        }
    }
    // Another field before it that could be the draw (a test draw, a five-digit draw beside a
    // run of digits): neither is taken. The issue is the first field of issue digits; below
    // five stars even a five-digit one could be the draw beside a short one.
    const bool shortOfFive = also >= 1 && also < 5 && digits_.size() == std::size_t(also);
    bool issueSeen = false;
    // The first field with at least five issue digits counts as the issue and is exempt. Any other
    // earlier field that reads as a full-length draw refuses the record. For example, in
    // ["2026001","12345","67890"], "12345" comes after the issue and is refused. When the draw has
    // the shorter length, even a plain five-digit issue is refused: with alsoDigits 3,
    // ["12345","678"] is ambiguous.
    for (std::size_t k = 0; k + drawFields < f.size(); ++k) {
        const bool issueLike = issueDigits(f[k]).size() >= 5;
        const bool isIssue = issueLike && !issueSeen;
        issueSeen = issueSeen || issueLike;
        const std::string other = drawDigits(f[k]);
        if (!other.empty() && ((!isIssue && fullLength(other.size(), also)) ||
                               (shortOfFive && digitsOnly(f[k]) && other.size() == 5))) {
            reason = "开奖号码不明确：" + std::string(f[k]) + " 还是 " + digits_;
            return false;
        }
    }
    if (!takeDraw(out, reason)) {
        return false;
    }
    // The first issue-like field becomes the issue. Every other field is tried as a date until one
    // reads; fields that are not dates are simply passed over.
    for (std::size_t k = 0; k + drawFields < f.size(); ++k) {
        if (out.entry.issue.empty() && issueDigits(f[k]).size() >= 5) {
            if (!takeIssue(f[k], out.entry.issue, reason)) {
                return false;
            }
        } else if (out.entry.date.empty()) {
            out.entry.date = normalizedDate(f[k]);
        }
    }
    // The label keeps all fields before the draw as written, the issue and date among them.
    joinInto(out.label, f, 0, f.size() - drawFields);
    return true;
}

} // namespace zorvane::draws::importing

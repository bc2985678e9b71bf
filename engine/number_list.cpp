/*
 * Space-separated number lists as text: union, intersection, difference, sorting, complement,
 * group selection and counting, with each number in a result followed by one space. Lists whose
 * first number is at most kMaxIndexedWidth digits wide go through a NumberSet flag table indexed
 * by value. Wider ones are handled as sorted string views, which relies on equal-width digit
 * strings ordering like their values. The width of a whole list is taken from its first token, and
 * on the wide paths tokens of another width are dropped.
 */
#include "engine/number_list.h"

#include "engine/number_set.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace zorvane {

namespace {

// Calls `visit(token)` for every non-empty piece of `text` between spaces.
template <class Visit> void forEachToken(std::string_view text, Visit&& visit) {
    // Only spaces separate tokens here; a line break or tab stays inside a token, which then fails
    // the digit check of wideNumbers.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && text[end] != ' ') {
            ++end;
        }
        visit(text.substr(i, end - i));
        i = end;
    }
}

std::string_view firstToken(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find(' ', begin);
    // With no space after the token, end is npos and substr takes the rest; for "  12 34" begin is
    // 2, end is 4, and the token is "12".
    return text.substr(begin, end == std::string_view::npos ? end : end - begin);
}

bool isDigitToken(std::string_view token) {
    return std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Wider numbers than the flag table covers: sorted tokens of the width. Equal-width digit
// strings order the same as their values.
std::vector<std::string_view> wideNumbers(std::string_view text, std::size_t width) {
    // Keeps the tokens in text order, duplicates included; each caller sorts afterwards.
    std::vector<std::string_view> out;
    forEachToken(text, [&](std::string_view t) {
        if (t.size() == width && isDigitToken(t)) {
            out.push_back(t);
        }
    });
    return out;
}

std::string joinNumbers(const std::vector<std::string_view>& numbers) {
    std::string out;
    for (std::string_view n : numbers) {
        out.append(n);
        out.push_back(' ');
    }
    return out;
}

void sortUnique(std::vector<std::string_view>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

} // namespace

std::string_view starCountName(int stars) {
    static constexpr std::string_view kNames[] = {"二星", "三星", "四星", "五星"};
    return isValidStarCount(stars) ? kNames[stars - kMinStars] : std::string_view();
}

int numbersOfStarCount(int stars) {
    static constexpr std::array<int, kMaxStars + 1> kCounts = {1, 10, 100, 1000, 10000, 100000};
    // The table holds 10 to the power of stars, so 3 gives 1000; counts outside 0 to kMaxStars
    // give 0.
    return stars >= 0 && stars <= kMaxStars ? kCounts[static_cast<std::size_t>(stars)] : 0;
}

void appendNumber(std::string& out, int value, int width) {
    char buf[16];
    // The width is clamped to 1..15 so the digits and the space fit in buf; only the low w digits
    // are written, so 7 at width 3 gives "007 " and 1234 at width 2 gives "34 ".
    const int w = std::clamp(width, 1, 15);
    for (int k = w - 1; k >= 0; --k) {
        buf[k] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    buf[w] = ' ';
    out.append(buf, static_cast<std::size_t>(w + 1));
}

std::string fullList(int stars) {
    if (!isValidStarCount(stars)) {
        return {};
    }
    return NumberSet(stars).list(0);
}

std::string unionOf(std::string_view first, std::string_view second) {
    // The width comes from the first list, or from the second when the first has no token; with
    // neither, the result is empty.
    std::string_view lead = firstToken(first);
    if (lead.empty()) {
        lead = firstToken(second);
    }
    const int width = static_cast<int>(lead.size());
    if (width == 0) {
        return {};
    }
    // Both lists are concatenated, then sorted and deduplicated, so the result is ascending
    // whatever the order of the inputs.
    if (width > kMaxIndexedWidth) {
        auto numbers = wideNumbers(first, lead.size());
        auto more = wideNumbers(second, lead.size());
        numbers.insert(numbers.end(), more.begin(), more.end());
        sortUnique(numbers);
        return joinNumbers(numbers);
    }
    NumberSet flags(width);
    flags.mark(first, NumberSet::kIn);
    flags.mark(second, NumberSet::kIn);
    return flags.list(NumberSet::kIn);
}

bool intersection(std::string_view first, std::string_view second, std::string& target) {
    std::string_view lead = firstToken(first);
    if (lead.empty()) {
        lead = firstToken(second);
    }
    // Returns false, leaving target untouched, only when neither list has a token.
    if (lead.empty()) {
        return false;
    }
    const int width = static_cast<int>(lead.size());
    if (width > kMaxIndexedWidth) {
        auto a = wideNumbers(first, lead.size());
        auto b = wideNumbers(second, lead.size());
        sortUnique(a);
        sortUnique(b);
        std::vector<std::string_view> both;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
        target = joinNumbers(both);
        return true;
    }
    // Numbers of the first list carry kIn and those of the second kOther, and the list is asked
    // for the flags kIn | kOther.
    NumberSet flags(width);
    flags.mark(first, NumberSet::kIn);
    flags.mark(second, NumberSet::kOther);
    target = flags.list(NumberSet::kIn | NumberSet::kOther);
    return true;
}

bool difference(std::string_view first, std::string_view second, std::string& target) {
    // Unlike the other set operations, the width comes from the first list alone, and an empty
    // first list returns false with target untouched.
    const std::string_view lead = firstToken(first);
    if (lead.empty()) {
        return false;
    }
    const int width = static_cast<int>(lead.size());
    std::string out;
    out.reserve(first.size());
    if (width > kMaxIndexedWidth) {
        // Too wide for the flag table: sort the numbers of `first` with their places, so that
        // equal numbers are neighbours with their first occurrence in front, and decide every
        // one in a single merge against the sorted numbers of `second`.
        std::vector<std::string_view> inOrder = wideNumbers(first, lead.size());
        std::vector<std::pair<std::string_view, std::size_t>> sorted;
        sorted.reserve(inOrder.size());
        for (std::size_t i = 0; i < inOrder.size(); ++i) {
            sorted.emplace_back(inOrder[i], i);
        }
        std::sort(sorted.begin(), sorted.end());
        auto removed = wideNumbers(second, lead.size());
        sortUnique(removed);
        std::vector<char> kept(inOrder.size(), 0);
        auto r = removed.begin();
        // Both removed and sorted are ascending, so r only moves forward: with first "300 100 300"
        // and second "100", 100 is found and dropped, while 300 is kept at its place 0 and its
        // copy at place 2 is skipped.
        for (std::size_t i = 0; i < sorted.size();) {
            const std::string_view number = sorted[i].first;
            while (r != removed.end() && *r < number) {
                ++r;
            }
            if (r == removed.end() || *r != number) {
                kept[sorted[i].second] = 1; // its first occurrence only
            }
            while (i < sorted.size() && sorted[i].first == number) {
                ++i;
            }
        }
        for (std::size_t i = 0; i < inOrder.size(); ++i) {
            if (kept[i] != 0) {
                out.append(inOrder[i]);
                out.push_back(' ');
            }
        }
        target = std::move(out);
        return true;
    }
    NumberSet flags(width);
    flags.mark(second, NumberSet::kOther);
    // Each number of the first list is written once, at its first occurrence and in its original
    // order, unless the second list marked it kOther; kWritten stops its repeats.
    forEachNumber(first, width, [&](int v, const char* digits) {
        std::uint8_t& f = flags[v];
        if ((f & (NumberSet::kOther | NumberSet::kWritten)) == 0) {
            out.append(digits, static_cast<std::size_t>(width));
            out.push_back(' ');
            f |= NumberSet::kWritten;
        }
    });
    target = std::move(out);
    return true;
}

std::string sortList(std::string_view text) {
    const std::string_view lead = firstToken(text);
    if (lead.empty()) {
        return {};
    }
    // Sorts without removing duplicates, so "12 05 12" becomes "05 12 12 ".
    auto numbers = wideNumbers(text, lead.size());
    std::sort(numbers.begin(), numbers.end());
    return joinNumbers(numbers);
}

std::string complement(std::string_view list, int stars) {
    if (!isValidStarCount(stars)) {
        return {};
    }
    NumberSet flags(stars);
    flags.mark(list, NumberSet::kIn);
    return flags.list(0, NumberSet::kIn);
}

namespace {
// For every number of a width, its group key: its digits in ascending order, read as a number.
const std::vector<int>& groupKeys(int stars) {
    // Built on the first call for every width from kMinStars to kMaxStars; the language runs this
    // initializer once even when threads call at the same time, and the other slots stay empty
    // vectors.
    static const std::array<std::vector<int>, kMaxStars + 1> tables = [] {
        std::array<std::vector<int>, kMaxStars + 1> t;
        for (int w = kMinStars; w <= kMaxStars; ++w) {
            std::vector<int>& keys = t[static_cast<std::size_t>(w)];
            keys.resize(static_cast<std::size_t>(numbersOfStarCount(w)));
            for (int v = 0; v < numbersOfStarCount(w); ++v) {
                std::array<int, 10> digitCount{};
                // Digits are taken from the right w times, so leading zeros count: at width 3, 5
                // is read as 0, 0 and 5.
                for (int i = 0, rest = v; i < w; ++i, rest /= 10) {
                    ++digitCount[static_cast<std::size_t>(rest % 10)];
                }
                int key = 0;
                // Rebuilding from the digit counts sorts the digits: 312 gives key 123 and 100
                // gives 001, read as 1; equal keys mean the same digits in any order.
                for (int d = 0; d < 10; ++d) {
                    for (int c = digitCount[static_cast<std::size_t>(d)]; c > 0; --c) {
                        key = key * 10 + d;
                    }
                }
                keys[static_cast<std::size_t>(v)] = key;
            }
        }
        return t;
    }();
    return tables[static_cast<std::size_t>(stars)];
}
} // namespace

std::string groupSelection(std::string_view list, int stars) {
    if (!isValidStarCount(stars)) {
        return {};
    }
    const std::vector<int>& keys = groupKeys(stars);
    NumberSet groups(stars); // flags indexed by group key
    std::string out;
    out.reserve(list.size());
    // The first number of each group in list order is kept and the rest of its group dropped: with
    // stars 3, "312 123 213 455" gives "312 455 ". Keys stay below 10 to the power of stars, so a
    // flag table of the same width can index them.
    forEachNumber(list, stars, [&](int v, const char* digits) {
        NumberSet::Flags& seen = groups[keys[static_cast<std::size_t>(v)]];
        if (seen == 0) {
            seen = 1;
            out.append(digits, static_cast<std::size_t>(stars));
            out.push_back(' ');
        }
    });
    return out;
}

int count(std::string_view list, int stars) {
    // Spaces and line breaks separate; the first number decides whether the list is of this
    // star count at all.
    const auto separator = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    int pieces = 0;
    std::size_t firstLength = 0;
    std::size_t i = 0;
    while (i < list.size()) {
        if (separator(list[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < list.size() && !separator(list[i])) {
            ++i;
        }
        if (pieces++ == 0) {
            firstLength = i - start;
        }
    }
    // Only the first piece's length is checked: "12 34" followed by a line break and "56" counts 3
    // at stars 2 but 0 at stars 3, and an empty list counts 0.
    return static_cast<int>(firstLength) == stars ? pieces : 0;
}

std::string countCaption(int count) {
    return std::to_string(count) + "注";
}

} // namespace zorvane

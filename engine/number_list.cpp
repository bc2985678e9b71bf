#include "engine/number_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace zorvane {

namespace {

// Widths whose numbers index a table of 10^w flags directly.
constexpr int kMaxIndexedWidth = 6;
constexpr std::array<int, kMaxIndexedWidth + 1> kPowersOfTen = {1,     10,     100,    1000,
                                                                 10000, 100000, 1000000};

// Calls `visit(token)` for every non-empty piece of `text` between spaces.
template <class Visit> void forEachToken(std::string_view text, Visit&& visit) {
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
    std::string_view found;
    forEachToken(text, [&](std::string_view t) {
        if (found.empty()) {
            found = t;
        }
    });
    return found;
}

// The value of a token of exactly `width` digits, or -1.
int tokenValue(std::string_view token, int width) {
    if (static_cast<int>(token.size()) != width) {
        return -1;
    }
    int v = 0;
    for (char c : token) {
        if (c < '0' || c > '9') {
            return -1;
        }
        v = v * 10 + (c - '0');
    }
    return v;
}

bool isDigitToken(std::string_view token) {
    return std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Flags per number of one width, for widths up to kMaxIndexedWidth.
class NumberFlags {
public:
    static constexpr std::uint8_t kInFirst = 1;
    static constexpr std::uint8_t kInSecond = 2;
    static constexpr std::uint8_t kWritten = 4;

    explicit NumberFlags(int width)
        : width_(width), flags_(static_cast<std::size_t>(kPowersOfTen[width]), 0) {}

    template <class Visit> void forEachNumber(std::string_view text, Visit&& visit) const {
        forEachToken(text, [&](std::string_view t) {
            const int v = tokenValue(t, width_);
            if (v >= 0) {
                visit(v);
            }
        });
    }
    void mark(std::string_view text, std::uint8_t flag) {
        forEachNumber(text, [&](int v) { flags_[static_cast<std::size_t>(v)] |= flag; });
    }
    std::uint8_t& operator[](int v) { return flags_[static_cast<std::size_t>(v)]; }
    // Every number whose flags include all of `wanted`, ascending.
    std::string ascending(std::uint8_t wanted) const {
        std::size_t hits = 0;
        for (std::uint8_t f : flags_) {
            hits += (f & wanted) == wanted ? 1 : 0;
        }
        std::string out;
        out.reserve(hits * static_cast<std::size_t>(width_ + 1));
        for (std::size_t v = 0; v < flags_.size(); ++v) {
            if ((flags_[v] & wanted) == wanted) {
                appendNumber(out, static_cast<int>(v), width_);
            }
        }
        return out;
    }

private:
    int width_;
    std::vector<std::uint8_t> flags_;
};

// Wider numbers than the flag table covers: sorted tokens of the width. Equal-width digit
// strings order the same as their values.
std::vector<std::string_view> wideNumbers(std::string_view text, std::size_t width) {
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

int numbersOfStarCount(int stars) {
    return stars >= 0 && stars <= kMaxIndexedWidth ? kPowersOfTen[stars] : 0;
}

void appendNumber(std::string& out, int value, int width) {
    char buf[16];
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
    const int total = numbersOfStarCount(stars);
    std::string out;
    out.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(stars + 1));
    for (int v = 0; v < total; ++v) {
        appendNumber(out, v, stars);
    }
    return out;
}

std::string unionOf(std::string_view first, std::string_view second) {
    std::string_view lead = firstToken(first);
    if (lead.empty()) {
        lead = firstToken(second);
    }
    const int width = static_cast<int>(lead.size());
    if (width == 0) {
        return {};
    }
    if (width > kMaxIndexedWidth) {
        auto numbers = wideNumbers(first, lead.size());
        auto more = wideNumbers(second, lead.size());
        numbers.insert(numbers.end(), more.begin(), more.end());
        sortUnique(numbers);
        return joinNumbers(numbers);
    }
    NumberFlags flags(width);
    flags.mark(first, NumberFlags::kInFirst);
    flags.mark(second, NumberFlags::kInFirst);
    return flags.ascending(NumberFlags::kInFirst);
}

bool intersection(std::string_view first, std::string_view second, std::string& target) {
    std::string_view lead = firstToken(first);
    if (lead.empty()) {
        lead = firstToken(second);
    }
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
    NumberFlags flags(width);
    flags.mark(first, NumberFlags::kInFirst);
    flags.mark(second, NumberFlags::kInSecond);
    target = flags.ascending(NumberFlags::kInFirst | NumberFlags::kInSecond);
    return true;
}

bool difference(std::string_view first, std::string_view second, std::string& target) {
    const std::string_view lead = firstToken(first);
    if (lead.empty()) {
        return false;
    }
    const int width = static_cast<int>(lead.size());
    std::string out;
    out.reserve(first.size());
    if (width > kMaxIndexedWidth) {
        auto removed = wideNumbers(second, lead.size());
        sortUnique(removed);
        forEachToken(first, [&](std::string_view t) {
            if (t.size() != lead.size() || !isDigitToken(t)) {
                return;
            }
            const auto it = std::lower_bound(removed.begin(), removed.end(), t);
            if (it == removed.end() || *it != t) {
                out.append(t);
                out.push_back(' ');
                removed.insert(it, t); // written once
            }
        });
        target = std::move(out);
        return true;
    }
    NumberFlags flags(width);
    flags.mark(second, NumberFlags::kInSecond);
    flags.forEachNumber(first, [&](int v) {
        std::uint8_t& f = flags[v];
        if ((f & (NumberFlags::kInSecond | NumberFlags::kWritten)) == 0) {
            appendNumber(out, v, width);
            f |= NumberFlags::kWritten;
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
    auto numbers = wideNumbers(text, lead.size());
    std::sort(numbers.begin(), numbers.end());
    return joinNumbers(numbers);
}

std::string complement(std::string_view list, int stars) {
    if (!isValidStarCount(stars)) {
        return {};
    }
    NumberFlags flags(stars);
    flags.mark(list, NumberFlags::kInFirst);
    std::string out;
    out.reserve(static_cast<std::size_t>(numbersOfStarCount(stars)) *
                static_cast<std::size_t>(stars + 1));
    for (int v = 0; v < numbersOfStarCount(stars); ++v) {
        if ((flags[v] & NumberFlags::kInFirst) == 0) {
            appendNumber(out, v, stars);
        }
    }
    return out;
}

std::string groupSelection(std::string_view list, int stars) {
    if (!isValidStarCount(stars)) {
        return {};
    }
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(numbersOfStarCount(stars)), 0);
    std::string out;
    out.reserve(list.size());
    forEachToken(list, [&](std::string_view t) {
        if (tokenValue(t, stars) < 0) {
            return;
        }
        std::array<char, kMaxStars> key{};
        std::copy(t.begin(), t.end(), key.begin());
        std::sort(key.begin(), key.begin() + stars);
        int k = 0;
        for (int i = 0; i < stars; ++i) {
            k = k * 10 + (key[i] - '0');
        }
        if (!seen[static_cast<std::size_t>(k)]) {
            seen[static_cast<std::size_t>(k)] = 1;
            out.append(t);
            out.push_back(' ');
        }
    });
    return out;
}

int count(std::string_view list, int stars) {
    while (!list.empty() && list.back() == ' ') {
        list.remove_suffix(1);
    }
    if (list.empty()) {
        return 0;
    }
    // Line breaks count as separators; a doubled separator still separates once.
    std::string flat;
    flat.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == '\r' && i + 1 < list.size() && list[i + 1] == '\n') {
            if (list.substr(i, 4) == "\r\n\r\n") {
                i += 3;
            } else {
                ++i;
            }
            flat.push_back(' ');
        } else {
            flat.push_back(list[i]);
        }
    }
    std::string single;
    single.reserve(flat.size());
    for (std::size_t i = 0; i < flat.size(); ++i) {
        single.push_back(flat[i]);
        if (flat[i] == ' ' && i + 1 < flat.size() && flat[i + 1] == ' ') {
            ++i;
        }
    }
    const std::size_t firstSpace = single.find(' ');
    const std::size_t firstLength = firstSpace == std::string::npos ? single.size() : firstSpace;
    if (static_cast<int>(firstLength) != stars) {
        return 0;
    }
    return static_cast<int>(std::count(single.begin(), single.end(), ' ')) + 1;
}

std::string countCaption(int count) { return std::to_string(count) + "注"; }

} // namespace zorvane

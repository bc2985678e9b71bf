#include "backtest/draw_check.h"

#include <algorithm>
#include <array>

namespace zorvane {

namespace {

int powerOfTen(int n) {
    int p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

} // namespace

std::optional<DrawPositions> positionsFromWord(std::string_view word) {
    if (word == "前") {
        return DrawPositions::Front;
    }
    if (word == "中") {
        return DrawPositions::Middle;
    }
    if (word == "后") {
        return DrawPositions::Back;
    }
    return std::nullopt;
}

std::optional<std::string> positionsProblem(int stars, DrawPositions positions) {
    if (positions == DrawPositions::Middle && stars != 3) {
        return "“中”只适用于三星，当前为" + std::to_string(stars) + "星";
    }
    return std::nullopt;
}

std::string withAsciiDigits(std::string_view text) {
    // U+FF10 ... U+FF19 are EF BC 90 ... EF BC 99 in UTF-8.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
            static_cast<unsigned char>(text[i + 1]) == 0xBC &&
            static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
            static_cast<unsigned char>(text[i + 2]) <= 0x99) {
            out.push_back(
                static_cast<char>('0' + (static_cast<unsigned char>(text[i + 2]) - 0x90)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

int drawNumber(std::string_view digits, int stars, DrawPositions positions) {
    if (const auto problem = positionsProblem(stars, positions)) {
        throw DrawError(*problem);
    }
    if (digits.empty()) {
        throw DrawError("开奖号码为空");
    }
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw DrawError("开奖号码只能由数字组成：" + std::string(digits));
    }
    std::string_view used;
    if (static_cast<int>(digits.size()) == stars) {
        used = digits;
    } else if (digits.size() == 5) {
        const auto n = static_cast<std::size_t>(stars);
        switch (positions) {
        case DrawPositions::Front:
            used = digits.substr(0, n);
            break;
        case DrawPositions::Middle:
            used = digits.substr(1, n);
            break;
        case DrawPositions::Back:
            used = digits.substr(5 - n, n);
            break;
        }
    } else {
        const std::string lengths = stars == 5 ? "5位" : std::to_string(stars) + "位或5位";
        throw DrawError("开奖号码须为" + lengths + "数字，“" + std::string(digits) + "”有" +
                        std::to_string(digits.size()) + "位");
    }
    int value = 0;
    for (char c : used) {
        value = value * 10 + (c - '0');
    }
    return value;
}

int digitKey(int number, int stars) {
    std::array<int, 10> repeats{};
    for (int k = 0; k < stars; ++k, number /= 10) {
        ++repeats[static_cast<std::size_t>(number % 10)];
    }
    int key = 0;
    for (int digit = 0; digit < 10; ++digit) {
        for (int r = 0; r < repeats[static_cast<std::size_t>(digit)]; ++r) {
            key = key * 10 + digit;
        }
    }
    return key;
}

const std::vector<int>& digitKeys(int stars) {
    // Built once per star count and shared: every lookup under 组选 reads it.
    static const std::array<std::vector<int>, 4> kTables = [] {
        std::array<std::vector<int>, 4> tables;
        for (int n = 2; n <= 5; ++n) {
            auto& table = tables[static_cast<std::size_t>(n - 2)];
            table.resize(static_cast<std::size_t>(powerOfTen(n)));
            for (std::size_t v = 0; v < table.size(); ++v) {
                table[v] = digitKey(static_cast<int>(v), n);
            }
        }
        return tables;
    }();
    return kTables.at(static_cast<std::size_t>(stars - 2));
}

SchemeLookup::SchemeLookup(const std::vector<ConditionRecord>& rows, const GenerationResult& result,
                           const GenerationOptions& options)
    : stars_(options.stars), group_(options.groupSelection), rowSets_(result.rowSets),
      numbers_(result.numbers) {
    if (result.rowSets.size() != rows.size()) {
        throw std::invalid_argument("每个条件行都需要它的号码集");
    }
    retain_.reserve(rows.size());
    for (const ConditionRecord& row : rows) {
        retain_.push_back(row.retain);
    }
    if (!group_) {
        coverage_ = result.numbers.size();
        return;
    }
    const int universe = powerOfTen(stars_);
    keyOf_ = &digitKeys(stars_);
    rowKeys_.resize(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::uint8_t>& keys = rowKeys_[r];
        keys.assign(static_cast<std::size_t>(universe), 0);
        const StarSet& set = result.rowSets[r];
        for (int v = 0; v < universe; ++v) {
            keys[static_cast<std::size_t>((*keyOf_)[static_cast<std::size_t>(v)])] |=
                static_cast<std::uint8_t>(set.contains(v) ? 1 : 2);
        }
    }
    resultKeys_.assign(static_cast<std::size_t>(universe), false);
    result.numbers.forEach([&](int v) {
        resultKeys_[static_cast<std::size_t>((*keyOf_)[static_cast<std::size_t>(v)])] = true;
    });
    for (int v = 0; v < universe; ++v) {
        coverage_ +=
            resultKeys_[static_cast<std::size_t>((*keyOf_)[static_cast<std::size_t>(v)])] ? 1 : 0;
    }
}

bool SchemeLookup::rowPasses(std::size_t row, int number) const {
    if (!group_) {
        return rowSets_[row].contains(number) == retain_[row];
    }
    const std::uint8_t seen =
        rowKeys_[row][static_cast<std::size_t>((*keyOf_)[static_cast<std::size_t>(number)])];
    return (seen & (retain_[row] ? 1 : 2)) != 0;
}

bool SchemeLookup::hits(int number) const {
    if (!group_) {
        return numbers_.contains(number);
    }
    return resultKeys_[static_cast<std::size_t>((*keyOf_)[static_cast<std::size_t>(number)])];
}

std::size_t SchemeLookup::universe() const {
    return static_cast<std::size_t>(powerOfTen(stars_));
}

} // namespace zorvane

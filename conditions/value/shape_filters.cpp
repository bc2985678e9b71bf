// 异形态 (1001): numbers whose digits rise and fall in a named pattern. All comparisons are
// strict, so equal digits never make a step.

#include "conditions/value/sum_span_shape_filters.h"
#include "conditions/value/sum_span_shape_values.h"
#include "engine/number_enumeration.h"

#include <array>
#include <cstdint>

namespace zorvane {

namespace {

using Triple = std::array<int, 3>;
using Quad = std::array<int, 4>;

constexpr std::array<Triple, 4> kFourStarTriples = {{{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}};
constexpr std::array<Triple, 2> kFourStarRuns = {{{0, 1, 2}, {1, 2, 3}}};
constexpr std::array<Triple, 10> kFiveStarTriples = {{{0, 1, 2},
                                                      {0, 1, 3},
                                                      {0, 1, 4},
                                                      {0, 2, 3},
                                                      {0, 2, 4},
                                                      {0, 3, 4},
                                                      {1, 2, 3},
                                                      {1, 2, 4},
                                                      {1, 3, 4},
                                                      {2, 3, 4}}};
constexpr std::array<Quad, 5> kFiveStarQuads = {
    {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 3, 4}, {0, 2, 3, 4}, {1, 2, 3, 4}}};

bool rising(int a, int b, int c) {
    return a < b && b < c;
}
bool falling(int a, int b, int c) {
    return a > b && b > c;
}
bool peak(int a, int b, int c) {
    return a < b && b > c;
}
bool valley(int a, int b, int c) {
    return a > b && b < c;
}
bool nShape(int a, int b, int c, int e) {
    return a < b && b > c && c < e;
}
bool reverseNShape(int a, int b, int c, int e) {
    return a > b && b < c && c > e;
}

// The shape positions of a number: the union of the subsets that show the pattern, as a mask of
// digit indexes; 0 when none does.
template <std::size_t N, class Pattern>
std::uint32_t matchingTriples(const Digits& d, const std::array<Triple, N>& triples,
                              Pattern pattern) {
    std::uint32_t mask = 0;
    for (const Triple& t : triples) {
        if (pattern(d[t[0]], d[t[1]], d[t[2]])) {
            mask |= (1U << t[0]) | (1U << t[1]) | (1U << t[2]);
        }
    }
    return mask;
}

template <class Pattern> std::uint32_t matchingQuads(const Digits& d, Pattern pattern) {
    std::uint32_t mask = 0;
    for (const Quad& q : kFiveStarQuads) {
        if (pattern(d[q[0]], d[q[1]], d[q[2]], d[q[3]])) {
            mask |= (1U << q[0]) | (1U << q[1]) | (1U << q[2]) | (1U << q[3]);
        }
    }
    return mask;
}

// Four and five stars: a shape, then the value and position rule. With no value selected the
// positions have no effect; with values, a selected position (or, with none selected, a shape
// position) must hold one of them.
template <int Stars, class ShapePositions>
StarSet withShapePositions(ShapePositions shapePositions, std::string_view positionText,
                           std::string_view valueText) {
    const SelectedValues values = readDigitValues(valueText);
    const std::uint64_t members = values.members;
    const SelectedPositions positions = readPositions(positionText, Stars);
    if (values.empty()) {
        return filterNumbers(Stars, [&](const Digits& d) { return shapePositions(d) != 0; });
    }
    const bool bySelection = positions.count > 0;
    const std::uint32_t selected = positions.mask;
    return filterNumbers(Stars, [&](const Digits& d) {
        const std::uint32_t shape = shapePositions(d);
        if (shape == 0) {
            return false;
        }
        const std::uint32_t looked = bySelection ? selected : shape;
        for (int i = 0; i < Stars; ++i) {
            if (((looked >> i) & 1U) != 0 && ((members >> d[i]) & 1U) != 0) {
                return true;
            }
        }
        return false;
    });
}

constexpr std::uint32_t kWholeFour = 0b1111;
constexpr std::uint32_t kWholeFive = 0b11111;

StarSet fourStarShape(std::string_view option, std::string_view positions,
                      std::string_view values) {
    auto whole = [](auto pattern) {
        return [pattern](const Digits& d) { return pattern(d) ? kWholeFour : 0U; };
    };
    if (option == "N型") {
        return withShapePositions<4>(
            whole([](const Digits& d) { return nShape(d[0], d[1], d[2], d[3]); }), positions,
            values);
    }
    if (option == "反N型") {
        return withShapePositions<4>(
            whole([](const Digits& d) { return reverseNShape(d[0], d[1], d[2], d[3]); }), positions,
            values);
    }
    if (option == "上山型") {
        return withShapePositions<4>(
            whole([](const Digits& d) { return d[0] < d[1] && d[1] < d[2] && d[2] < d[3]; }),
            positions, values);
    }
    if (option == "下山型") {
        return withShapePositions<4>(
            whole([](const Digits& d) { return d[0] > d[1] && d[1] > d[2] && d[2] > d[3]; }),
            positions, values);
    }
    if (option == "凸型3") {
        // Either run of three makes every position a shape position.
        return withShapePositions<4>(
            whole([](const Digits& d) { return peak(d[0], d[1], d[2]) || peak(d[1], d[2], d[3]); }),
            positions, values);
    }
    if (option == "凹型3") {
        return withShapePositions<4>(
            [](const Digits& d) { return matchingTriples(d, kFourStarRuns, valley); }, positions,
            values);
    }
    if (option == "上山型3") {
        return withShapePositions<4>(
            [](const Digits& d) { return matchingTriples(d, kFourStarTriples, rising); }, positions,
            values);
    }
    if (option == "下山型3") {
        return withShapePositions<4>(
            [](const Digits& d) { return matchingTriples(d, kFourStarTriples, falling); },
            positions, values);
    }
    return {};
}

StarSet fiveStarShape(std::string_view option, std::string_view positions,
                      std::string_view values) {
    auto whole = [](auto pattern) {
        return [pattern](const Digits& d) { return pattern(d) ? kWholeFive : 0U; };
    };
    if (option == "W型") {
        return withShapePositions<5>(whole([](const Digits& d) {
                                         return d[0] > d[1] && d[1] < d[2] && d[2] > d[3] &&
                                                d[3] < d[4];
                                     }),
                                     positions, values);
    }
    if (option == "M型") {
        return withShapePositions<5>(whole([](const Digits& d) {
                                         return d[0] < d[1] && d[1] > d[2] && d[2] < d[3] &&
                                                d[3] > d[4];
                                     }),
                                     positions, values);
    }
    if (option == "上山型") {
        return withShapePositions<5>(whole([](const Digits& d) {
                                         return d[0] < d[1] && d[1] < d[2] && d[2] < d[3] &&
                                                d[3] < d[4];
                                     }),
                                     positions, values);
    }
    if (option == "下山型") {
        return withShapePositions<5>(whole([](const Digits& d) {
                                         return d[0] > d[1] && d[1] > d[2] && d[2] > d[3] &&
                                                d[3] > d[4];
                                     }),
                                     positions, values);
    }
    if (option == "N型4") {
        return withShapePositions<5>([](const Digits& d) { return matchingQuads(d, nShape); },
                                     positions, values);
    }
    if (option == "反N型4") {
        return withShapePositions<5>(
            [](const Digits& d) { return matchingQuads(d, reverseNShape); }, positions, values);
    }
    if (option == "凸型3") {
        return withShapePositions<5>(
            [](const Digits& d) { return matchingTriples(d, kFiveStarTriples, peak); }, positions,
            values);
    }
    if (option == "凹型3") {
        return withShapePositions<5>(
            [](const Digits& d) { return matchingTriples(d, kFiveStarTriples, valley); }, positions,
            values);
    }
    if (option == "上山型3") {
        return withShapePositions<5>(
            [](const Digits& d) { return matchingTriples(d, kFiveStarTriples, rising); }, positions,
            values);
    }
    if (option == "下山型3") {
        return withShapePositions<5>(
            [](const Digits& d) { return matchingTriples(d, kFiveStarTriples, falling); },
            positions, values);
    }
    return {};
}

// Three stars: an order of the three digits, or a peak or valley in the middle; with values,
// one of the three digits must be among them. Positions are not offered.
template <class Pattern> StarSet threeStarRun(Pattern pattern, std::string_view valueText) {
    const std::uint64_t members = readDigitValues(valueText).members;
    if (members == 0) {
        return filterNumbers(3, [&](const Digits& d) { return pattern(d[0], d[1], d[2]); });
    }
    return filterNumbers(3, [&](const Digits& d) {
        return pattern(d[0], d[1], d[2]) &&
               (((members >> d[0]) | (members >> d[1]) | (members >> d[2])) & 1U) != 0;
    });
}

StarSet threeStarShape(std::string_view option, std::string_view values) {
    if (option == "小中大") {
        return threeStarRun([](int a, int b, int c) { return a < b && b < c; }, values);
    }
    if (option == "大中小") {
        return threeStarRun([](int a, int b, int c) { return a > b && b > c; }, values);
    }
    if (option == "小大中") {
        return threeStarRun([](int a, int b, int c) { return a < c && c < b; }, values);
    }
    if (option == "大小中") {
        return threeStarRun([](int a, int b, int c) { return b < c && c < a; }, values);
    }
    if (option == "中大小") {
        return threeStarRun([](int a, int b, int c) { return c < a && a < b; }, values);
    }
    if (option == "中小大") {
        return threeStarRun([](int a, int b, int c) { return b < a && a < c; }, values);
    }
    if (option == "凸形") {
        return threeStarRun(peak, values);
    }
    if (option == "凹形") {
        return threeStarRun(valley, values);
    }
    return {};
}

} // namespace

StarSet shapeFilter(int stars, std::string_view option, std::string_view positions,
                    std::string_view values) {
    switch (stars) {
    case 3:
        return threeStarShape(option, values);
    case 4:
        return fourStarShape(option, positions, values);
    case 5:
        return fiveStarShape(option, positions, values);
    default:
        return {}; // no shape exists at two stars
    }
}

} // namespace zorvane

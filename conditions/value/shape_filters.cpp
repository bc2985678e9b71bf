// 异形态 (1001): numbers whose digits rise and fall in a named pattern. All comparisons are
// strict, so equal digits never make a step.

#include "conditions/value/sum_span_shape_filters.h"

#include "conditions/kind_definition.h"
#include "conditions/value/sum_span_shape_values.h"
#include "engine/number_enumeration.h"

#include <array>
#include <cstdint>
#include <span>

namespace zorvane {

namespace {

using Triple = std::array<int, 3>;
using Quad = std::array<int, 4>;

// All four ways to pick three of the four digits, adjacent or not; 上山型3 and 下山型3 test each, so
// 1,3,2,5 rises on indexes 0,1,3 (0b1011) and 0,2,3 (0b1101), giving the mask 0b1111.
constexpr std::array<Triple, 4> kFourStarTriples = {{{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}};
// Only the two adjacent runs of three; 凹型3 at four stars tests these alone.
constexpr std::array<Triple, 2> kFourStarRuns = {{{0, 1, 2}, {1, 2, 3}}};
// Every choice of three of the five digits, in index order.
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
// Every choice of four of the five digits, tested by N 型4 and 反N型4.
constexpr std::array<Quad, 5> kFiveStarQuads = {
    {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 3, 4}, {0, 2, 3, 4}, {1, 2, 3, 4}}};

// The three-digit patterns, read left to right: rising 1,4,7, falling 7,4,1, peak 1,7,4, valley
// 7,1,4.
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
// Four-digit zigzags: nShape goes up, down, up (1,5,2,7), reverseNShape down, up, down (5,1,7,2).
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
        // The subset supplies the indexes, so the pattern sees its digits in index order even when
        // they are not adjacent.
        if (pattern(d[t[0]], d[t[1]], d[t[2]])) {
            // Bits are set by digit index, so a digit in several matching subsets is marked once.
            mask |= (1U << t[0]) | (1U << t[1]) | (1U << t[2]);
        }
    }
    return mask;
}

// The same union as matchingTriples, over the five four-digit subsets of a five-star number.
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
    // Any selected position replaces the shape positions, so a selected digit is checked even when
    // the shape does not cover it; a shape is still required.
    const bool bySelection = positions.count > 0;
    const std::uint32_t selected = positions.mask;
    return filterNumbers(Stars, [&](const Digits& d) {
        const std::uint32_t shape = shapePositions(d);
        if (shape == 0) {
            return false;
        }
        // For four-star 凹型3 and 5,1,7,7 the shape mask is 0b0111; value 7 with no position passes
        // on index 2, with only index 3 selected it passes on d[3]=7, and with only index 0
        // selected it fails on 5.
        const std::uint32_t looked = bySelection ? selected : shape;
        for (int i = 0; i < Stars; ++i) {
            // members has bit v set for each selected digit v, so shifting by the digit tests
            // membership.
            if (((looked >> i) & 1U) != 0 && ((members >> d[i]) & 1U) != 0) {
                return true;
            }
        }
        return false;
    });
}

// A pattern of the whole number makes every position a shape position.
template <class Pattern> auto whole4(Pattern pattern) {
    // A whole-number pattern marks all positions or none, so with values and no position selected
    // any digit may carry the value.
    return [pattern](const Digits& d) { return pattern(d) ? 0b1111U : 0U; };
}
template <class Pattern> auto whole5(Pattern pattern) {
    return [pattern](const Digits& d) { return pattern(d) ? 0b11111U : 0U; };
}

// An option of a star count: its caption as the panel shows it, and its numbers under the
// selected positions and values.
struct ShapeOption {
    std::string_view caption;
    // Each table entry's lambda captures nothing, so it converts to this function pointer and the
    // tables can be constexpr.
    StarSet (*numbers)(std::string_view positions, std::string_view values);
};

constexpr std::array<ShapeOption, 8> kFourStarShapes = {{
    {"N 型",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<4>(
             whole4([](const Digits& d) { return nShape(d[0], d[1], d[2], d[3]); }), positions,
             values);
     }},
    {"反N型",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<4>(
             whole4([](const Digits& d) { return reverseNShape(d[0], d[1], d[2], d[3]); }),
             positions, values);
     }},
    {"上山型",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<4>(
             whole4([](const Digits& d) { return d[0] < d[1] && d[1] < d[2] && d[2] < d[3]; }),
             positions, values);
     }},
    {"下山型",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<4>(
             whole4([](const Digits& d) { return d[0] > d[1] && d[1] > d[2] && d[2] > d[3]; }),
             positions, values);
     }},
    // Either run of three makes every position a shape position.
    {"凸型3",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<4>(whole4([](const Digits& d) {
                                          return peak(d[0], d[1], d[2]) || peak(d[1], d[2], d[3]);
                                      }),
                                      positions, values);
     }},
    {"凹型3",
     [](std::string_view positions, std::string_view values) {
         // Unlike 凸型3 above, only the indexes of a matching run become shape positions.
         return withShapePositions<4>(
             [](const Digits& d) { return matchingTriples(d, kFourStarRuns, valley); }, positions,
             values);
     }},
    {"上山型3",
     [](std::string_view positions, std::string_view values) {
         // At four stars the rising and falling variants test all four triples, adjacent or not,
         // while 凹型3 tests only adjacent runs.
         return withShapePositions<4>(
             [](const Digits& d) { return matchingTriples(d, kFourStarTriples, rising); },
             positions, values);
     }},
    {"下山型3",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<4>(
             [](const Digits& d) { return matchingTriples(d, kFourStarTriples, falling); },
             positions, values);
     }},
}};

constexpr std::array<ShapeOption, 10> kFiveStarShapes = {{
    {"W 型",
     [](std::string_view positions, std::string_view values) {
         // W goes down, up, down, up, as in 5,1,6,2,7; M below is its mirror.
         return withShapePositions<5>(whole5([](const Digits& d) {
                                          return d[0] > d[1] && d[1] < d[2] && d[2] > d[3] &&
                                                 d[3] < d[4];
                                      }),
                                      positions, values);
     }},
    {"M 型",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<5>(whole5([](const Digits& d) {
                                          return d[0] < d[1] && d[1] > d[2] && d[2] < d[3] &&
                                                 d[3] > d[4];
                                      }),
                                      positions, values);
     }},
    {"上山型",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<5>(whole5([](const Digits& d) {
                                          return d[0] < d[1] && d[1] < d[2] && d[2] < d[3] &&
                                                 d[3] < d[4];
                                      }),
                                      positions, values);
     }},
    {"下山型",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<5>(whole5([](const Digits& d) {
                                          return d[0] > d[1] && d[1] > d[2] && d[2] > d[3] &&
                                                 d[3] > d[4];
                                      }),
                                      positions, values);
     }},
    {"N 型4",
     [](std::string_view positions, std::string_view values) {
         // A match on any four-digit subset counts, and the union of the matching subsets gives
         // the shape positions.
         return withShapePositions<5>([](const Digits& d) { return matchingQuads(d, nShape); },
                                      positions, values);
     }},
    {"反N型4",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<5>(
             [](const Digits& d) { return matchingQuads(d, reverseNShape); }, positions, values);
     }},
    {"凸型3",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<5>(
             [](const Digits& d) { return matchingTriples(d, kFiveStarTriples, peak); }, positions,
             values);
     }},
    {"凹型3",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<5>(
             [](const Digits& d) { return matchingTriples(d, kFiveStarTriples, valley); },
             positions, values);
     }},
    {"上山型3",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<5>(
             [](const Digits& d) { return matchingTriples(d, kFiveStarTriples, rising); },
             positions, values);
     }},
    {"下山型3",
     [](std::string_view positions, std::string_view values) {
         return withShapePositions<5>(
             [](const Digits& d) { return matchingTriples(d, kFiveStarTriples, falling); },
             positions, values);
     }},
}};

// Three stars: an order of the three digits, or a peak or valley in the middle; with values,
// one of the three digits must be among them. Positions are not offered.
template <class Pattern> StarSet threeStarRun(Pattern pattern, std::string_view valueText) {
    // Positions are ignored at three stars; with no value selected the pattern alone decides.
    const std::uint64_t members = readDigitValues(valueText).members;
    if (members == 0) {
        return filterNumbers(3, [&](const Digits& d) { return pattern(d[0], d[1], d[2]); });
    }
    return filterNumbers(3, [&](const Digits& d) {
        // Shifting the member mask by each digit and testing bit 0 of their OR asks whether any
        // digit is selected: members {4} passes 1,4,6.
        return pattern(d[0], d[1], d[2]) &&
               (((members >> d[0]) | (members >> d[1]) | (members >> d[2])) & 1U) != 0;
    });
}

constexpr std::array<ShapeOption, 8> kThreeStarShapes = {{
    {"小中大",
     [](std::string_view, std::string_view values) {
         return threeStarRun([](int a, int b, int c) { return a < b && b < c; }, values);
     }},
    {"大中小",
     [](std::string_view, std::string_view values) {
         return threeStarRun([](int a, int b, int c) { return a > b && b > c; }, values);
     }},
    {"小大中",
     [](std::string_view, std::string_view values) {
         // The caption ranks the first, second and third digits: 小大中 is a < c < b, as in 1,7,4,
         // and the three orders below follow the same reading.
         return threeStarRun([](int a, int b, int c) { return a < c && c < b; }, values);
     }},
    {"大小中",
     [](std::string_view, std::string_view values) {
         return threeStarRun([](int a, int b, int c) { return b < c && c < a; }, values);
     }},
    {"中大小",
     [](std::string_view, std::string_view values) {
         return threeStarRun([](int a, int b, int c) { return c < a && a < b; }, values);
     }},
    {"中小大",
     [](std::string_view, std::string_view values) {
         return threeStarRun([](int a, int b, int c) { return b < a && a < c; }, values);
     }},
    {"凸形", [](std::string_view, std::string_view values) { return threeStarRun(peak, values); }},
    {"凹形",
     [](std::string_view, std::string_view values) { return threeStarRun(valley, values); }},
}};

// Two stars, and any count outside 3 ... 5, give an empty table, so shapeFilter then returns the
// empty set.
std::span<const ShapeOption> shapesOf(int stars) {
    switch (stars) {
    case 3:
        return kThreeStarShapes;
    case 4:
        return kFourStarShapes;
    case 5:
        return kFiveStarShapes;
    default:
        return {}; // no shape exists at two stars
    }
}

// Held as constants so that shapeOptions can return spans to storage that lives for the whole
// program.
constexpr auto kThreeStarCaptions = captionsOf(kThreeStarShapes);
constexpr auto kFourStarCaptions = captionsOf(kFourStarShapes);
constexpr auto kFiveStarCaptions = captionsOf(kFiveStarShapes);

} // namespace

// Like shapesOf, gives an empty span for two stars and for any other count.
std::span<const std::string_view> shapeOptions(int stars) {
    switch (stars) {
    case 3:
        return kThreeStarCaptions;
    case 4:
        return kFourStarCaptions;
    case 5:
        return kFiveStarCaptions;
    default:
        return {};
    }
}

// Scans the star count's table in order and runs the first option whose caption matches; an
// unmatched option, or a star count without a table, yields an empty StarSet.
StarSet shapeFilter(int stars, std::string_view option, std::string_view positions,
                    std::string_view values) {
    for (const ShapeOption& shape : shapesOf(stars)) {
        if (writtenAs(option, shape.caption)) {
            return shape.numbers(positions, values);
        }
    }
    return {};
}

} // namespace zorvane

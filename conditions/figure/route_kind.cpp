/*
 * Defines the 012路 kind, which groups digits into three routes by routeOf. Its 路数比 option classes
 * a number by how many digits fall in each route, through a table indexed by the counts of route-0
 * and route-1 digits. Its 定位路 option keeps numbers whose digits at the chosen positions, or at
 * every position when none are chosen, lie in the chosen routes. Class tables and value lists are
 * built once per star count on first use. readRoute cuts the row and branches by option, and a
 * click on an option swaps the value labels and the position-row layout.
 */
#include "conditions/figure/route_kind.h"

#include "conditions/builder_parts.h"
#include "conditions/figure/figure_values.h"
#include "engine/digit_classes.h"

#include <array>

namespace zorvane {

namespace {

constexpr std::string_view kRatio = "路数比";
constexpr std::string_view kPlaced = "定位路";
constexpr std::array<std::string_view, 2> kOptions = {kRatio, kPlaced};
constexpr int kRoutes = 3;

// The 路数比 classes of a star count, and the class of each count of route-0 and route-1 digits.
struct Ratios {
    NumberClasses classes;
    // Indexed by [route-0 count][route-1 count]; 6 covers 0 to 5 digits, and the route-2 count
    // follows from the star count.
    std::array<std::array<int, 6>, 6> classOf{};
};

template <int Stars> std::array<int, kRoutes> routeCounts(const Digits& d) {
    std::array<int, kRoutes> counts{};
    for (int i = 0; i < Stars; ++i) {
        // routeOf's result is used as a slot, so it must be 0, 1 or 2.
        ++counts[static_cast<std::size_t>(routeOf(d[static_cast<std::size_t>(i)]))];
    }
    return counts;
}

template <int Stars> int ratioClass(const Ratios& r, const Digits& d) {
    const std::array<int, kRoutes> c = routeCounts<Stars>(d);
    // Only the first two counts are looked up; the third is Stars minus both.
    return r.classOf[static_cast<std::size_t>(c[0])][static_cast<std::size_t>(c[1])];
}

template <int Stars> Ratios makeRatios() {
    Ratios r;
    r.classes.captions = ratioCaptions(Stars, kRoutes);
    for (std::size_t c = 0; c < r.classes.captions.size(); ++c) {
        const std::string& caption = r.classes.captions[c];
        // Each caption is read as "a:b:c" with single digits, so characters 0 and 2 are the
        // route-0 and route-1 counts; e.g. "2:2:1" at five stars sets classOf[2][2] to that
        // caption's index.
        r.classOf[static_cast<std::size_t>(caption[0] - '0')]
                 [static_cast<std::size_t>(caption[2] - '0')] = static_cast<int>(c);
    }
    // Counting classifies through the filled classOf, so it must come after the loop.
    r.classes.counts = countClasses(Stars, r.classes.captions.size(),
                                    [&](const Digits& d) { return ratioClass<Stars>(r, d); });
    return r;
}

const Ratios& ratiosOf(int stars) {
    static const auto all = perStars([](auto s) { return makeRatios<decltype(s)::value>(); });
    return all[static_cast<std::size_t>(stars - 2)];
}

template <int Stars> StarSet keepRatios(ClassMask selected) {
    // ratiosOf is looked up once, outside the per-number lambda.
    const Ratios& r = ratiosOf(Stars);
    return keepClasses(Stars, selected, [&](const Digits& d) { return ratioClass<Stars>(r, d); });
}

StarSet ratioFilter(int stars, ClassMask selected) {
    return atStars(stars, [&](auto s) { return keepRatios<decltype(s)::value>(selected); });
}

// 定位路: bit i of `positions` for position i + 1 (0: every position), bit r of `routes`.
StarSet placedFilter(int stars, unsigned positions, unsigned routes) {
    std::array<bool, 10> allowed{};
    for (int digit = 0; digit < 10; ++digit) {
        // A digit is allowed when its route's bit is set; routes 0b101 allows routes 0 and 2.
        allowed[static_cast<std::size_t>(digit)] = ((routes >> routeOf(digit)) & 1U) != 0;
    }
    // No positions means every position: at three stars, (1 << 3) - 1 = 0b111.
    const unsigned looked = positions != 0 ? positions : (1U << stars) - 1U;
    return filterNumbers(stars, [&](const Digits& d) {
        for (int i = 0; i < stars; ++i) {
            if (((looked >> i) & 1U) != 0 &&
                !allowed[static_cast<std::size_t>(d[static_cast<std::size_t>(i)])]) {
                return false;
            }
        }
        return true;
    });
}

// The routes as 定位路 values, each with the share of numbers whose every digit has it.
const NumberClasses& placedValuesOf(int stars) {
    // Each share is found by running placedFilter with one route over every position, so it counts
    // the numbers whose every digit has that route.
    static const std::array<NumberClasses, 4> all = [] {
        std::array<NumberClasses, 4> out;
        for (int s = 2; s <= 5; ++s) {
            NumberClasses& c = out[static_cast<std::size_t>(s - 2)];
            for (int route = 0; route < kRoutes; ++route) {
                c.captions.push_back(std::to_string(route));
                c.counts.push_back(placedFilter(s, 0, 1U << route).size());
            }
        }
        return out;
    }();
    return all[static_cast<std::size_t>(stars - 2)];
}

OptionCaptions routeOptions(int stars) {
    return isValidStarCount(stars) ? OptionCaptions(kOptions) : OptionCaptions();
}

// Bits of a ","-joined list already read by readNumberList, shifted so `smallest` is bit 0. An
// entry may be written with two digits ("03").
unsigned listBits(std::string_view list, int smallest) {
    unsigned bits = 0;
    int value = 0;
    // Each entry is turned back into an integer at every comma and at the end, ignoring characters
    // that are not digits; "1,3" with smallest 1 gives bits 0 and 2, 0b101.
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == ',') {
            bits |= 1U << (value - smallest);
            value = 0;
        } else if (list[i] >= '0' && list[i] <= '9') {
            value = value * 10 + (list[i] - '0');
        }
    }
    return bits;
}

ReadCondition readRoute(const KindDefinition&, const ConditionRecord& record, int stars) {
    std::string why;
    const std::optional<OptionText> cut = cutFigureText(record.text, "012路", kOptions, why);
    if (!cut) {
        return ReadCondition::refused(why);
    }
    // 路数比 is read as class values with the sum check over three parts; any other option that
    // passed cutFigureText is 定位路.
    if (cut->option == kRatio) {
        const std::optional<ClassMask> selected =
            readClassRow(*cut, ratiosOf(stars).classes, kRoutes, stars, why);
        if (!selected) {
            return ReadCondition::refused(why);
        }
        return boundFilter(stars, [stars, mask = *selected] { return ratioFilter(stars, mask); });
    }
    // 定位路 needs values; positions are optional and stay 0, meaning every position, when absent.
    if (!cut->values) {
        return ReadCondition::refused(std::string(kPlaced) + "须选值");
    }
    ReadError error;
    unsigned positions = 0;
    if (cut->positions) {
        // Positions are read as a list from 1 to stars, so bit i then stands for position i + 1.
        const auto read = readNumberList(*cut->positions, ',', 1, stars, "定位路的位置", error);
        if (!read) {
            return ReadCondition::refused(error.message);
        }
        positions = listBits(*read, 1);
    }
    // Routes are 0 to 2, so bit r stands for route r.
    const auto routes = readNumberList(*cut->values, ',', 0, kRoutes - 1, "定位路的路", error);
    if (!routes) {
        return ReadCondition::refused(error.message);
    }
    // Both masks are captured by value into the bound filter.
    return boundFilter(stars, [stars, positions, routes = listBits(*routes, 0)] {
        return placedFilter(stars, positions, routes);
    });
}

void showRouteValues(PanelModel& panel, bool placed) {
    if (placed) {
        showClassValues(panel, placedValuesOf(panel.stars), 1);
    } else {
        showClassValues(panel, ratiosOf(panel.stars).classes, 2);
    }
}

void showRoutePanel(PanelModel& panel) {
    showFigureOptions(panel, kOptions);
    showRouteValues(panel, false);
}

// Only 定位路 takes positions: its position row opens while it is chosen.
constexpr int kRouteValueHeight = 150;

void routeOptionClicked(PanelModel& panel, int index) {
    const bool placed = index == 2;
    // Positions are reset and the layout switches between an open and a closed position row before
    // the value labels are redrawn: 1-wide labels for routes, 2-wide for ratios.
    panel.resetPositions();
    panel.applyLayout(placed ? positionRowOpen(panel.stars) : positionRowClosed(panel.stars),
                      kRouteValueHeight);
    showRouteValues(panel, placed);
}

BuildResult buildRoute(PanelModel& panel) {
    // Positions are written into the row only while 定位路 is chosen.
    return buildFigureRow(panel, kind::kRoute, selectedOptionText(panel) == kPlaced,
                          "值条件不可为空");
}

} // namespace

const KindDefinition& routeKind() {
    static const KindDefinition definition = {
        {"012路", showRoutePanel, buildRoute, positionRowClosed, kRouteValueHeight, nullptr,
         nullptr, routeOptionClicked},
        {kind::kRoute},
        routeOptions,
        readRoute,
    };
    return definition;
}

} // namespace zorvane

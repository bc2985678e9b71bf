#pragma once
// What the statistics-figure kinds (形态, 012路, 质合) and the whole-number 总和 / 总尾 share:
// options whose values part the numbers of a star count into classes (a shape, a ratio, a sum),
// the reading of such values from a row text, and each value's share of all numbers, counted by
// enumeration and shown beside the value on the panel.

#include "conditions/selection_reading.h"
#include "engine/figure_classes.h"
#include "engine/number_enumeration.h"
#include "engine/star_set.h"
#include "panel/kind_panel.h"
#include "panel/panel_model.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zorvane {

// The classes of one option at a star count: their captions in panel order (the values a row
// text writes) and the class of each number. At most 64 classes.
struct NumberClasses {
    std::vector<std::string> captions;
    // How many numbers of the star count fall in each class; filled by enumeration.
    std::vector<std::size_t> counts;
};

// Bit c set when class c is selected.
using ClassMask = std::uint64_t;

// Runs `run` with the star count (2 ... 5) as a constant of its type, so that the loops over a
// number's digits are unrolled: run(std::integral_constant<int, 5>{}).
template <class Run> decltype(auto) atStars(int stars, Run&& run) {
    switch (stars) {
    case 2:
        return run(std::integral_constant<int, 2>{});
    case 3:
        return run(std::integral_constant<int, 3>{});
    case 4:
        return run(std::integral_constant<int, 4>{});
    default:
        return run(std::integral_constant<int, 5>{});
    }
}

// What `make` gives for each star count 2 ... 5, in that order (index stars - 2).
template <class Make> auto perStars(Make make) {
    return std::array{
        make(std::integral_constant<int, 2>{}), make(std::integral_constant<int, 3>{}),
        make(std::integral_constant<int, 4>{}), make(std::integral_constant<int, 5>{})};
}

// Counts the numbers of each class in one pass over the star count's numbers.
template <class Classify>
std::vector<std::size_t> countClasses(int stars, std::size_t classes, Classify classify) {
    std::vector<std::size_t> counts(classes, 0);
    Digits d{};
    const int total = StarSet(stars).universe();
    for (int n = 0; n < total; ++n) {
        ++counts[static_cast<std::size_t>(classify(static_cast<const Digits&>(d)))];
        for (int k = stars - 1; k >= 0; --k) {
            const auto at = static_cast<std::size_t>(k);
            if (++d[at] < 10) {
                break;
            }
            d[at] = 0;
        }
    }
    return counts;
}

// The numbers whose class is selected: one pass, one shift per number.
template <class Classify> StarSet keepClasses(int stars, ClassMask selected, Classify classify) {
    return filterNumbers(
        stars, [&](const Digits& d) { return ((selected >> classify(d)) & ClassMask{1}) != 0; });
}

// Reads a value part written as class captions joined by "," ("组60,组30"): each must be one of
// `classes`, none twice, at least one. A ratio option (`ratioParts` 2 or 3: "3:2", "2:2:1") says
// so when a ratio's parts do not add up to the star count. `option` names the option in messages.
std::optional<ClassMask> readClassValues(std::string_view text, const NumberClasses& classes,
                                         std::string_view option, int ratioParts, int stars,
                                         ReadError& error);

// Cuts a row of a figure kind: a text that is not empty, cut into its parts, whose option is one
// of `options`; otherwise nothing, and `why` says what is wrong naming the kind.
std::optional<OptionText> cutFigureText(std::string_view text, std::string_view kindName,
                                        std::span<const std::string_view> options,
                                        std::string& why);

// The classes a row of a class option selects: no positions, and values read by
// readClassValues; otherwise nothing, and `why` says what is wrong naming the option.
std::optional<ClassMask> readClassRow(const OptionText& cut, const NumberClasses& classes,
                                      int ratioParts, int stars, std::string& why);

// The common start of the figure kinds' panels: no weight box or hit-count frame, both areas
// shown, positions reset, `options` shown with the first chosen.
void showFigureOptions(PanelModel& panel, std::span<const std::string_view> options);

// OPTION [" 位置 =" ...] " 值 =" VALUES from the chosen option, the selected positions when
// `withPositions`, and the selected values' captions; `noValue` warns when none is selected.
BuildResult buildFigureRow(const PanelModel& panel, int kindCode, bool withPositions,
                           std::string_view noValue);

// A share of all numbers as the panel shows it: "50.4%", "0.03%", "0.001%".
std::string shareText(std::size_t count, int stars);

// Shows `classes` on the value labels, `span` slots wide (1, 2 or 5), each with its share, rows
// captioned "值" filling as many rows as needed; the other rows hidden, nothing selected.
void showClassValues(PanelModel& panel, const NumberClasses& classes, int span);

// The captions of the selected shown value labels joined by `separator`; empty when none is.
std::string selectedValueCaptions(const PanelModel& panel, char separator);

} // namespace zorvane

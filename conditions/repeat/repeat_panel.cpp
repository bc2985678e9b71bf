/*
 * Defines the two kinds "重 号" and "连 号", which share panel setup, condition-text building and the
 * translation from option text to filter. Each star count from 2 to 5 has its own caption table.
 * The show functions put the table for the panel's star count on the panel, and build joins the
 * chosen option with the position and value parts. The option filters turn a caption back into a
 * count code and pass a RepeatArgs to repeatFilter or consecutiveFilter. Apart from captions and
 * kind code, the two definitions differ only in the position-row function they pass.
 */
#include "conditions/repeat/repeat_panel.h"
#include "conditions/kind_codes.h"

#include "conditions/builder_parts.h"
#include "conditions/repeat/repeat_filters.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace zorvane {

namespace {

// The options of each star count, "重" for 重号 and "连" for 连号.
constexpr std::array<std::string_view, 2> kRepeatTwo = {"0 重", "2 重"};
constexpr std::array<std::string_view, 4> kRepeatThree = {"0 重", "2 重", "3 重", "含重"};
constexpr std::array<std::string_view, 6> kRepeatFour = {"0 重", "2 重",  "3 重",
                                                         "4 重", "2+2重", "含重"};
constexpr std::array<std::string_view, 7> kRepeatFive = {"0 重", "2 重",  "3 重", "4 重",
                                                         "5 重", "2+2重", "2+3重"};
constexpr std::array<std::string_view, 2> kConsecutiveTwo = {"0 连", "2 连"};
constexpr std::array<std::string_view, 4> kConsecutiveThree = {"0 连", "2 连", "3 连", "含连"};
constexpr std::array<std::string_view, 6> kConsecutiveFour = {"0 连", "2 连",  "3 连",
                                                              "4 连", "2+2连", "含连"};
constexpr std::array<std::string_view, 7> kConsecutiveFive = {"0 连", "2 连",  "3 连", "4 连",
                                                              "5 连", "2+2连", "2+3连"};

using Captions = std::span<const std::string_view>;

// Star counts outside 2 ... 5 get an empty span, so no option is offered for them.
Captions repeatOptions(int stars) {
    switch (stars) {
    case 2:
        return kRepeatTwo;
    case 3:
        return kRepeatThree;
    case 4:
        return kRepeatFour;
    case 5:
        return kRepeatFive;
    default:
        return {};
    }
}

Captions consecutiveOptions(int stars) {
    switch (stars) {
    case 2:
        return kConsecutiveTwo;
    case 3:
        return kConsecutiveThree;
    case 4:
        return kConsecutiveFour;
    case 5:
        return kConsecutiveFive;
    default:
        return {};
    }
}

void showRepeatPanel(PanelModel& panel) {
    panel.showSingleValueRow();
    panel.setOptions(repeatOptions(panel.stars));
}

void showConsecutivePanel(PanelModel& panel) {
    panel.showSingleValueRow();
    panel.setOptions(consecutiveOptions(panel.stars));
}

// An empty selected option stops the build with a warning and no condition text. Otherwise the
// text is the option, then the position part with every position written out, then the value part.
BuildResult build(const PanelModel& panel, int kindCode) {
    const std::string option = selectedOptionText(panel);
    if (option.empty()) {
        return buildWarning("请选择组号条件！");
    }
    return {
        option + positionPart(panel, AllPositions::Written) + valuePart(panel, 1), kindCode, {}};
}

// The count code of an option the panel offers (see RepeatArgs::countCode).
int countCodeOf(std::string_view option, int stars) {
    // Any "含" option maps to stars + 1, except at two stars, where it maps to 4. For example, "含重"
    // at three stars gives 4 and at four stars gives 5. These are the codes the filters read as
    // "any repeat" or "any run".
    if (option.starts_with("含")) {
        return stars == 2 ? 4 : stars + 1;
    }
    if (option.starts_with("2+2")) {
        return -1;
    }
    if (option.starts_with("2+3")) {
        return -2;
    }
    // Any other option is read from its leading digit character, so "3 重" gives 3 and "0 重" gives
    // 0. The option must not be empty, because front() is read here.
    return option.front() - '0';
}

RepeatArgs argsOf(int stars, std::string_view option, std::string_view positions,
                  std::string_view values) {
    // The views are copied into owned strings because RepeatArgs holds std::string members.
    return {stars, countCodeOf(option, stars), std::string(positions), std::string(values)};
}

StarSet repeatOptionFilter(int stars, std::string_view option, std::string_view positions,
                           std::string_view values) {
    return repeatFilter(argsOf(stars, option, positions, values));
}

StarSet consecutiveOptionFilter(int stars, std::string_view option, std::string_view positions,
                                std::string_view values) {
    return consecutiveFilter(argsOf(stars, option, positions, values));
}

BuildResult buildRepeatCondition(PanelModel& panel) {
    return build(panel, kind::kRepeat);
}

BuildResult buildConsecutiveCondition(PanelModel& panel) {
    return build(panel, kind::kConsecutive);
}

} // namespace

const KindDefinition& repeatKind() {
    // The definition is a function-local static, built once on the first call; every later call
    // returns a reference to that same object.
    static const KindDefinition definition = {
        {"重 号", showRepeatPanel, buildRepeatCondition, positionRowOpenFromThreeStars, 37},
        {kind::kRepeat},
        repeatOptions,
        readOptionKind,
        repeatOptionFilter,
    };
    return definition;
}

const KindDefinition& consecutiveKind() {
    static const KindDefinition definition = {
        {"连 号", showConsecutivePanel, buildConsecutiveCondition, positionRowOpen, 37},
        {kind::kConsecutive},
        consecutiveOptions,
        readOptionKind,
        consecutiveOptionFilter,
    };
    return definition;
}

} // namespace zorvane

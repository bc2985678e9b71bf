/*
 * Lists the ten kinds' panels in kind-label order, each with its caption, content and builder
 * functions, a position-row height that depends on the star count, and a fixed value-area height;
 * their hooks keep their null defaults.
 */
#include "panel/kind_panel.h"

#include "conditions/banker/banker_panel.h"
#include "conditions/repeat/repeat_panel.h"
#include "conditions/value/big_small_odd_even_panel.h"
#include "conditions/value/sum_span_shape_panel.h"

namespace zorvane {

namespace {
// A height of 1 collapses the position row whatever the star count; 37 opens it.
int collapsed(int) {
    return 1;
}
int open(int) {
    return 37;
}
// Open only from three stars; with two stars the row stays collapsed at height 1.
int openFromThreeStars(int stars) {
    return stars < 3 ? 1 : 37;
}
int openFromFourStars(int stars) {
    return stars < 4 ? 1 : 37;
}
} // namespace

const std::array<KindPanel, kKindLabels>& kindPanels() {
    // Built once on first call as a function-local static, so the returned reference stays valid
    // for the program's run.
    static const std::array<KindPanel, kKindLabels> panels = {{
        {kKindCaptions[0], showBankerPanel, buildBankerCondition, collapsed, 150},
        {kKindCaptions[1], showPositionalPanel, buildPositionalCondition, collapsed, 200},
        {kKindCaptions[2], showRepeatPanel, buildRepeatCondition, openFromThreeStars, 37},
        {kKindCaptions[3], showConsecutivePanel, buildConsecutiveCondition, open, 37},
        {kKindCaptions[4], showBigSmallPanel, buildBigSmallCondition, open, 37},
        {kKindCaptions[5], showOddEvenPanel, buildOddEvenCondition, open, 37},
        {kKindCaptions[6], showSumPanel, buildSumCondition, openFromThreeStars, 150},
        {kKindCaptions[7], showSumTailPanel, buildSumTailCondition, openFromThreeStars, 37},
        {kKindCaptions[8], showSpanPanel, buildSpanCondition, openFromThreeStars, 37},
        {kKindCaptions[9], showShapePanel, buildShapeCondition, openFromFourStars, 37},
    }};
    return panels;
}

} // namespace zorvane

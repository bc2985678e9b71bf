/*
 * Builds the panel list for ten kind labels in panel order, once, and hands out that same list on
 * every call. Each entry gives the caption, the show and build functions, an area-height function
 * and a number, and, for the banker and positional kinds only, two click hooks.
 */
#include "conditions/kind_table.h"

#include "conditions/banker/banker_panel.h"
#include "conditions/repeat/repeat_panel.h"
#include "conditions/value/big_small_odd_even_panel.h"
#include "conditions/value/sum_span_shape_panel.h"

namespace zorvane {

namespace {
// Each height function maps a star count to a row height: 1 for a closed row and 37 for an open
// one. For example, openFromThreeStars gives 1 at two stars and 37 from three stars on.
int collapsed(int) {
    return 1;
}
int open(int) {
    return 37;
}
int openFromThreeStars(int stars) {
    return stars < 3 ? 1 : 37;
}
int openFromFourStars(int stars) {
    return stars < 4 ? 1 : 37;
}
} // namespace

const KindPanels& kindPanels() {
    // Entries that list no click hooks leave those trailing fields value-initialized.
    static const KindPanels panels = {{
        {"胆 码", showBankerPanel, buildBankerCondition, collapsed, 150, bankerValueClicked,
         bankerRowChanged},
        {"定位胆", showPositionalPanel, buildPositionalCondition, collapsed, 200,
         positionalValueClicked, positionalRowChanged},
        {"重 号", showRepeatPanel, buildRepeatCondition, openFromThreeStars, 37},
        {"连 号", showConsecutivePanel, buildConsecutiveCondition, open, 37},
        {"大 小", showBigSmallPanel, buildBigSmallCondition, open, 37},
        {"单 双", showOddEvenPanel, buildOddEvenCondition, open, 37},
        {"和 值", showSumPanel, buildSumCondition, openFromThreeStars, 150},
        {"合 尾", showSumTailPanel, buildSumTailCondition, openFromThreeStars, 37},
        {"跨 度", showSpanPanel, buildSpanCondition, openFromThreeStars, 37},
        {"异形态", showShapePanel, buildShapeCondition, openFromFourStars, 37},
    }};
    return panels;
}

} // namespace zorvane

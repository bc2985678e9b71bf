/*
 * Tests PanelModel and ConditionList. Each PanelModel test builds a model from kindPanels(), or
 * from a hand-made kind vector, and drives it only through the click, clear, invert and setStars
 * calls. It then reads back the public label arrays, layout fields, note and chosen kind that
 * those calls update. Label and row arguments to the click calls are 1-based, while the label
 * arrays are indexed from 0, so clickValue(16) shows up in valueLabels[15]. The ConditionList
 * tests check the height rule, the union box and row edits on their own.
 */
#include "conditions/kind_table.h"
#include "panel/condition_list.h"
#include "panel/kind_panel.h"
#include "panel/panel_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvane {
namespace {

// 1-based kind label indices, in the form clickKind takes and chosenKindIndex returns.
constexpr int kBanker = 1, kPositional = 2, kRepeat = 3, kConsecutive = 4, kBigSmall = 5, kSum = 7,
              kSumTail = 8, kSpan = 9, kShape = 10;

// Row r covers valueLabels[(r - 1) * 10] through [(r - 1) * 10 + 9], so row 3 is indices 20 to 29;
// one disabled label makes the whole row count as not enabled.
bool rowEnabled(const PanelModel& panel, int row) {
    for (int i = 0; i < 10; ++i) {
        if (!panel.valueLabels[(row - 1) * 10 + i].enabled) {
            return false;
        }
    }
    return true;
}

TEST(PanelModelTest, StartsWithTwoStarsAndTheBankerPanel) {
    const PanelModel panel(kindPanels());
    EXPECT_EQ(panel.stars, 2);
    EXPECT_EQ(panel.chosenKind, "胆 码");
    EXPECT_EQ(panel.chosenKindIndex(), kBanker);
    // A height of 1, not 0, is how a collapsed position row shows at banker with two stars.
    EXPECT_EQ(panel.layout.positionHeight, 1);
    EXPECT_EQ(panel.layout.valueHeight, 150);
    EXPECT_EQ(panel.layout.optionTop, 180);
    EXPECT_EQ(panel.layout.optionTop + panel.layout.optionHeight, 279);
}

TEST(PanelModelTest, LayoutStacksTheThreeAreasDownTo279) {
    PanelModel panel(kindPanels());
    ASSERT_TRUE(panel.setStars(4));
    panel.clickKind(kBigSmall);
    EXPECT_EQ(panel.chosenKind, "大 小");
    // Each area starts one pixel above the end of the one before it: 31 + 37 - 1 = 67 and 67 + 37
    // - 1 = 103. The option area takes the rest, 103 + 176 = 279.
    EXPECT_EQ(panel.layout.positionTop, 31);
    EXPECT_EQ(panel.layout.positionHeight, 37);
    EXPECT_EQ(panel.layout.valueTop, 67);
    EXPECT_EQ(panel.layout.valueHeight, 37);
    EXPECT_EQ(panel.layout.optionTop, 103);
    EXPECT_EQ(panel.layout.optionHeight, 176);
}

TEST(PanelModelTest, PositionRowCollapsesWhereTheKindHasNoPositions) {
    struct Case {
        int kind;
        int stars;
        int positionHeight;
    };
    // A shown position row is 37 high and a collapsed one is 1, for example repeat at two stars
    // against three. Either way the option area absorbs the difference, so the bottom stays at
    // 279.
    for (const Case c :
         {Case{kRepeat, 2, 1}, Case{kRepeat, 3, 37}, Case{kConsecutive, 2, 37}, Case{kSum, 2, 1},
          Case{kSumTail, 2, 1}, Case{kSpan, 2, 1}, Case{kSpan, 3, 37}, Case{kShape, 3, 1},
          Case{kShape, 4, 37}, Case{kPositional, 5, 1}}) {
        PanelModel panel(kindPanels());
        panel.setStars(c.stars);
        panel.clickKind(c.kind);
        EXPECT_EQ(panel.layout.positionHeight, c.positionHeight)
            << "kind " << c.kind << " stars " << c.stars;
        EXPECT_EQ(panel.layout.optionTop + panel.layout.optionHeight, 279);
    }
}

TEST(PanelModelTest, KindClickMovesTheChosenLook) {
    PanelModel panel(kindPanels());
    panel.clickKind(kSpan);
    // kindLabels is 0-based, so the label for kSpan sits at kSpan - 1, and it alone carries the
    // selected look.
    for (int i = 0; i < kKindLabels; ++i) {
        EXPECT_EQ(panel.kindLabels[i].selected, i == kSpan - 1);
    }
    EXPECT_EQ(panel.chosenKind, "跨 度");
    // An index past the last label is ignored and the earlier choice stays.
    panel.clickKind(kKindLabels + 1); // no such label
    EXPECT_EQ(panel.chosenKindIndex(), kSpan);
}

TEST(PanelModelTest, OptionLabelsAreExclusive) {
    PanelModel panel(kindPanels());
    // Clicking an option that is already selected keeps it selected rather than toggling it off;
    // clicking another option moves the single selection.
    panel.clickOption(2);
    panel.clickOption(2);
    EXPECT_TRUE(panel.optionLabels[1].selected);
    panel.clickOption(3);
    EXPECT_FALSE(panel.optionLabels[1].selected);
    EXPECT_TRUE(panel.optionLabels[2].selected);
}

TEST(PanelModelTest, PositionAndHitCountLabelsToggleIndependently) {
    PanelModel panel(kindPanels());
    // Positions toggle one by one: the second click on 1 deselects it, and 2 stays on.
    panel.clickPosition(1);
    panel.clickPosition(2);
    panel.clickPosition(1);
    EXPECT_FALSE(panel.positionLabels[0].selected);
    EXPECT_TRUE(panel.positionLabels[1].selected);
    panel.clickHitCount(3);
    EXPECT_TRUE(panel.hitCountLabels[2].selected);
    EXPECT_FALSE(panel.hitCountLabels[1].selected);
}

TEST(PanelModelTest, BankerCountRowsExcludeEachOther) {
    PanelModel panel(kindPanels()); // "胆 码" is chosen at start
    // Label 16 is row 2, digit 5. Selecting it disables some row-3 labels, indices 20 and 25 here.
    panel.clickValue(16);           // 5 in row 2
    EXPECT_FALSE(panel.valueLabels[20].enabled);
    EXPECT_FALSE(panel.valueLabels[25].enabled);
    EXPECT_TRUE(panel.valueLabels[26].enabled); // only 21 ... 26 are tied to row 2
    panel.clickValue(18);                       // 7 in row 2
    // The row-3 labels stay disabled while any row-2 value is still selected, and come back only
    // when the last one, 18, is cleared.
    panel.clickValue(16);                       // 5 off again: one still selected
    EXPECT_FALSE(panel.valueLabels[20].enabled);
    panel.clickValue(18);
    EXPECT_TRUE(panel.valueLabels[20].enabled);

    // Label 22 is in row 3, at index 21, and any selection there disables all ten labels of row 2.
    panel.clickValue(22); // a count in row 3 disables row 2
    EXPECT_FALSE(rowEnabled(panel, 2));
    panel.clearRow(3);
    EXPECT_TRUE(rowEnabled(panel, 2));
    // rowSelectionCounts is 0-based by row, so index 1 is row 2.
    EXPECT_EQ(panel.rowSelectionCounts[1], 0);

    // Clearing row 2 must undo its effect on row 3, just as clearing row 3 undid its effect on row
    // 2.
    panel.clickValue(12);
    panel.clearRow(2);
    EXPECT_TRUE(panel.valueLabels[20].enabled);
    EXPECT_EQ(panel.rowSelectionCounts[0], 0);
}

TEST(PanelModelTest, InvertActsOnShownLabelsOnly) {
    PanelModel panel(kindPanels()); // two stars: 出次 (row 3) shows the counts 0, 1 and 2 only
    // Only the three shown labels, indices 20 to 22, become selected; the seven hidden ones stay
    // unselected.
    panel.invertRow(3);
    for (int i = 20; i < 30; ++i) {
        EXPECT_EQ(panel.valueLabels[i].selected, i < 23) << i;
    }
    EXPECT_TRUE(rowEnabled(panel, 2));
    panel.clickValue(2); // banker 1: the row built is what the screen shows
    // The built text lists exactly the three shown counts 0, 1 and 2, not all ten labels of the
    // row.
    EXPECT_EQ(kindPanels()[0].build(panel).text, "开奖号 1 = 012");
    // A row number with no value row is ignored, and a second invert of row 3 deselects the three
    // again.
    panel.invertRow(6); // no value row 6
    panel.invertRow(3);
    for (int i = 20; i < 30; ++i) {
        EXPECT_FALSE(panel.valueLabels[i].selected) << i;
    }
}

// Every ordered pair of kinds is tried: pick the last shown option of the first kind, switch to
// the second, and require at most one selected option and none hidden.
TEST(PanelModelTest, OpeningAPanelNeverShowsTwoOptionsSelected) {
    // Each kind's options after choosing the last option of every other kind.
    for (int from = 1; from <= kKindLabels; ++from) {
        for (int to = 1; to <= kKindLabels; ++to) {
            PanelModel panel(kindPanels());
            panel.clickKind(from);
            // The scan runs backwards so that the highest-numbered shown option is the one
            // clicked.
            for (int i = kOptionLabels; i >= 1; --i) {
                if (panel.optionLabels[i - 1].shown) {
                    panel.clickOption(i);
                    break;
                }
            }
            panel.clickKind(to);
            int selected = 0;
            for (const SelectorLabel& option : panel.optionLabels) {
                selected += option.selected ? 1 : 0;
                EXPECT_TRUE(!option.selected || option.shown) << from << " -> " << to;
            }
            EXPECT_LE(selected, 1) << from << " -> " << to;
        }
    }
    PanelModel panel(
        kindPanels()); // the case seen: 大小 option 3, then 胆码 shows its default 开奖号 alone
    panel.clickKind(kBigSmall);
    panel.clickOption(3);
    panel.clickKind(kBanker);
    EXPECT_TRUE(panel.optionLabels[0].selected);
    EXPECT_FALSE(panel.optionLabels[2].selected);
}

// With selections in two rows the frame is 171 wide and hit count 3 shows but not 4; with one row
// it is 144; with none it is 0.
TEST(PanelModelTest, HitCountFrameWidensWithTheRowsInUse) {
    PanelModel panel(kindPanels());
    panel.setStars(3);
    panel.clickKind(kPositional);
    panel.clickValue(2);  // row 1
    panel.clickValue(25); // row 3
    EXPECT_EQ(panel.hitFrame.width, 171);
    EXPECT_TRUE(panel.hitCountLabels[2].shown);
    EXPECT_FALSE(panel.hitCountLabels[3].shown);
    panel.clearRow(1);
    EXPECT_EQ(panel.hitFrame.width, 144);
    // The width stays 144 after invert raises row 3 from one selection to nine, so it follows
    // which rows hold selections, not how many each holds.
    panel.invertRow(3); // row 3 now has nine selected
    EXPECT_EQ(panel.hitFrame.width, 144);
    panel.clearRow(3);
    EXPECT_EQ(panel.hitFrame.width, 0);
}

TEST(PanelModelTest, StarCountOutsideTwoToFiveChangesNothing) {
    PanelModel panel(kindPanels());
    panel.clickKind(kBigSmall);
    // Both out-of-range calls return false and leave the star count at 2.
    EXPECT_FALSE(panel.setStars(6));
    EXPECT_FALSE(panel.setStars(1));
    EXPECT_EQ(panel.stars, 2);
    EXPECT_TRUE(panel.setStars(5));
    EXPECT_EQ(panel.chosenKindIndex(), kBigSmall); // the chosen kind's panel is rebuilt
}

// The note appears at two stars, goes at three, comes back at two, and goes when a kind with
// options is chosen.
TEST(PanelModelTest, ShapeAtTwoStarsSaysWhyItOffersNothing) {
    PanelModel panel(kindPanels());
    panel.clickKind(kShape);
    EXPECT_EQ(panel.note, "二星无异形态可选，请选择三星或更多");
    EXPECT_TRUE(panel.optionAreaShown); // where the note is drawn

    ASSERT_TRUE(panel.setStars(3));
    EXPECT_EQ(panel.note, "");
    ASSERT_TRUE(panel.setStars(2));
    EXPECT_FALSE(panel.note.empty());
    // Another kind's panel at two stars has options and no note.
    panel.clickKind(kSpan);
    EXPECT_EQ(panel.note, "");
}

TEST(ConditionListTest, SizeRuleAndUnionCheckBox) {
    ConditionList list;
    EXPECT_EQ(list.height(), 0);
    EXPECT_FALSE(list.unionEnabled());
    list.append({"a", 501, true});
    // Each row adds 19: one row is 19 high and two rows are 38.
    EXPECT_EQ(list.height(), 19);
    EXPECT_FALSE(list.unionEnabled());
    list.setUnionChecked(true);
    // The union box needs at least two rows; checking it while it is disabled is ignored.
    EXPECT_FALSE(list.unionChecked()); // a disabled box cannot be checked
    list.append({"a", 501, false});    // identical conditions are both kept
    EXPECT_EQ(list.height(), 38);
    EXPECT_TRUE(list.unionEnabled());
    EXPECT_FALSE(list.unionChecked());
    list.setUnionChecked(true);
    // Eleven more rows make thirteen, and 13 * 19 = 247.
    for (int i = 2; i < 13; ++i) {
        list.append({"b", 601, true});
    }
    EXPECT_EQ(list.height(), 247);
    list.append({"c", 601, true});
    // A fourteenth row would make 266, but the height stops at 263, and a fifteenth row leaves it
    // there.
    EXPECT_EQ(list.height(), 263);
    list.append({"d", 601, true});
    EXPECT_EQ(list.height(), 263);
    EXPECT_TRUE(list.unionChecked());
    while (list.size() > 1) {
        list.remove(0);
    }
    EXPECT_FALSE(list.unionEnabled());
    EXPECT_FALSE(list.unionChecked()); // unchecked when it falls below two rows
    // An index past the end is ignored and no row is removed.
    list.remove(5);                    // no such row
    EXPECT_EQ(list.size(), 1);
    list.clear();
    EXPECT_EQ(list.height(), 0);
}

TEST(ConditionListTest, RetainFlagFollowsTheButton) {
    ConditionList list;
    list.append({"x", 901, true});
    // setRetain sets the flag of the given row; an index past the end changes nothing and adds no
    // row.
    list.setRetain(0, false);
    EXPECT_FALSE(list.rows()[0].retain);
    list.setRetain(3, true); // ignored
    EXPECT_EQ(list.size(), 1);
}

// The model runs whatever kinds it is handed: their captions, contents, builders and hooks, and
// only the chosen kind's hooks.
struct HookCalls {
    // Counters bumped by the stub hooks. They are global so that the captureless hook lambdas can
    // reach them.
    int values = 0;
    int rows = 0;
};
HookCalls hookCalls;

void showNothing(PanelModel&) {}
// Returns the same text and kind code 7 whatever the panel holds, so the list can be checked for
// taking the build of the chosen kind.
BuildResult buildFixed(PanelModel&) {
    return {"固定", 7, {}};
}
int onePixel(int) {
    return 1;
}

TEST(PanelModelTest, RunsTheKindsItIsHanded) {
    // Three kinds: the model takes their number from what it is handed.
    std::vector<KindPanel> kinds(3, KindPanel{"乙", showNothing, buildFixed, onePixel, 37});
    kinds[0].caption = "甲";
    kinds[1].valueClicked = [](PanelModel&, int) { ++hookCalls.values; };
    kinds[1].rowChanged = [](PanelModel&, int) { ++hookCalls.rows; };
    hookCalls = {};

    PanelModel panel(kinds);
    ASSERT_EQ(panel.kindLabels.size(), 3u);
    EXPECT_EQ(panel.kindLabels[0].caption, "甲");
    // Index 4 is past the three kinds handed in, so the first kind stays chosen.
    panel.clickKind(4); // no fourth kind was handed: nothing happens
    EXPECT_EQ(panel.chosenKind, "甲");
    EXPECT_EQ(panel.chosenKindIndex(), 1);
    panel.clickValue(1); // the first kind has no hooks
    panel.clearRow(1);
    EXPECT_EQ(hookCalls.values, 0);
    EXPECT_EQ(hookCalls.rows, 0);

    // With kind 2 chosen, one value click counts once in values, and the invert and the clear
    // count once each in rows, giving 2.
    panel.clickKind(2);
    panel.clickValue(12);
    panel.invertRow(2);
    panel.clearRow(3);
    EXPECT_EQ(hookCalls.values, 1);
    EXPECT_EQ(hookCalls.rows, 2);
    ConditionList list;
    // add takes both the text and the kind code from the build of the chosen kind.
    EXPECT_EQ(list.add(true, panel).text, "固定");
    EXPECT_EQ(list.rows().front().kindCode, 7);
}

} // namespace
} // namespace zorvane

// 形态 (1101), 012路 (1201), 质合 (1301) and the whole-number 总和 / 总尾 of 和值 (701) and 合尾
// (801): counts worked out by hand, the values' shares, keep and drop under the run's settings,
// and the panels that build the rows.

#include "conditions/condition_kinds.h"
#include "conditions/figure/figure_values.h"
#include "conditions/figure/pattern_kind.h"
#include "conditions/figure/prime_kind.h"
#include "conditions/figure/route_kind.h"
#include "conditions/kind_codes.h"
#include "conditions/kind_table.h"
#include "engine/generation.h"
#include "engine/number_list.h"
#include "filter_cases.h"
#include "panel/panel_model.h"
#include "scheme/scheme_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvane {
namespace {

std::string refusal(int kindCode, int stars, const std::string& text) {
    return readCondition(ConditionRecord{text, kindCode, true}, stars).error;
}

// Counts by hand: patterns choose digits and arrange them (组60 at five stars: 10 * C(9,3) *
// 5!/2!); a route ratio a:b:c is n!/(a!b!c!) * 4^a * 3^b * 3^c (four route-0 digits, three of the
// others); a 质合 ratio p:q is C(n,p) * 5^n; sums of five digits by inclusion-exclusion (22:
// C(26,4) - 5 C(16,4) + 10 C(6,4) = 6000); every last digit of a sum is as common as another.
const FilterCase kCases[] = {
    {"five_120", 1101, 5, "形态 值 =组120", 30240, {"01234", "98765"}, {"01123"}},
    {"five_60", 1101, 5, "形态 值 =组60", 50400, {"01123", "99012"}, {"11223", "01234"}},
    {"five_30", 1101, 5, "形态 值 =组30", 10800, {"11223", "20201"}, {"11123"}},
    {"five_20", 1101, 5, "形态 值 =组20", 7200, {"11123", "91929"}, {"11122"}},
    {"five_10", 1101, 5, "形态 值 =组10", 900, {"11122", "21212"}, {"11112"}},
    {"five_5", 1101, 5, "形态 值 =组5", 450, {"11112", "07777"}, {"77777"}},
    {"five_leopard", 1101, 5, "形态 值 =豹子", 10, {"00000", "77777"}, {"77770"}},
    {"five_60_and_30", 1101, 5, "形态 值 =组60,组30", 61200, {"01123", "11223"}, {"11123"}},
    {"four_24", 1101, 4, "形态 值 =组24", 5040, {"0123"}, {"0012"}},
    {"four_12", 1101, 4, "形态 值 =组12", 4320, {"0012", "9190"}, {"0011"}},
    {"four_6", 1101, 4, "形态 值 =组6", 270, {"0011", "9191"}, {"0001"}},
    {"four_4", 1101, 4, "形态 值 =组4", 360, {"0001", "5855"}, {"5555"}},
    {"four_leopard", 1101, 4, "形态 值 =豹子", 10, {"5555"}, {"5556"}},
    {"three_six", 1101, 3, "形态 值 =组六", 720, {"012"}, {"011"}},
    {"three_three", 1101, 3, "形态 值 =组三", 270, {"011", "101"}, {"111"}},
    {"three_leopard", 1101, 3, "形态 值 =豹子", 10, {"111"}, {"112"}},
    {"two_pair", 1101, 2, "形态 值 =对子", 10, {"00", "99"}, {"01"}},
    {"two_no_pair", 1101, 2, "形态 值 =非对子", 90, {"01", "90"}, {"55"}},
    {"route_221_122", 1201, 5, "路数比 值 =2:2:1,1:2:2", 22680, {"03142", "01425"}, {"03692"}},
    {"route_all_two", 1201, 5, "路数比 值 =0:0:5", 243, {"25858"}, {"25850"}},
    {"route_all_zero", 1201, 5, "路数比 值 =5:0:0", 1024, {"03690"}, {"03691"}},
    {"route_four", 1201, 4, "路数比 值 =2:1:1", 1728, {"0312", "2103"}, {"0369"}},
    {"route_three", 1201, 3, "路数比 值 =1:1:1", 216, {"012", "912"}, {"011"}},
    {"route_two", 1201, 2, "路数比 值 =2:0:0,0:1:1", 34, {"09", "12", "21"}, {"01", "11"}},
    {"placed_every", 1201, 5, "定位路 值 =0", 1024, {"03690"}, {"03691"}},
    {"placed_two_positions",
     1201,
     5,
     "定位路 位置 =1,3 值 =0,2",
     49000,
     {"01211", "51811"},
     {"10000", "00100"}},
    {"placed_two_stars", 1201, 2, "定位路 位置 =2 值 =1", 30, {"01", "97"}, {"10"}},
    {"placed_three_routes", 1201, 3, "定位路 值 =1,2", 216, {"124", "258"}, {"120"}},
    {"placed_two_digit_entries", 1201, 3, "定位路 位置 =03 值 =00", 400, {"123", "450"}, {"124"}},
    {"prime_32_23", 1301, 5, "质合比 值 =3:2,2:3", 62500, {"12304", "12044"}, {"12350"}},
    {"prime_all", 1301, 5, "质合比 值 =5:0", 3125, {"12357", "77777"}, {"12350"}},
    {"prime_none", 1301, 5, "质合比 值 =0:5", 3125, {"04689", "00000"}, {"04681"}},
    {"prime_four", 1301, 4, "质合比 值 =2:2", 3750, {"1240"}, {"1040"}},
    {"prime_three", 1301, 3, "质合比 值 =1:2", 375, {"100"}, {"110"}},
    {"prime_two", 1301, 2, "质合比 值 =1:1,0:2", 75, {"10", "00"}, {"11"}},
    {"total_ends", 701, 5, "总和 值 =0;45", 2, {"00000", "99999"}, {"00001"}},
    {"total_middle", 701, 5, "总和 值 =22;23", 12000, {"99400", "99500"}, {"99300"}},
    {"total_three_sums", 701, 5, "总和 值 =20;21;22", 17506, {"99200"}, {"99000"}},
    {"total_four", 701, 4, "总和 值 =18;36", 671, {"9900", "9999"}, {"9800"}},
    {"total_tail_five", 801, 5, "总尾 值 =0,5", 20000, {"00000", "50000", "91000"}, {"00001"}},
    {"total_tail_four", 801, 4, "总尾 值 =9", 1000, {"0009", "9000"}, {"0000"}},
};

INSTANTIATE_TEST_SUITE_P(Figures, FilterCases, ::testing::ValuesIn(kCases), caseName<FilterCase>);

// Each refusal names what is wrong.
TEST(FigureKinds, BadTextsAreRefusedWithTheKindsMessage) {
    struct Bad {
        int kindCode;
        int stars;
        const char* text;
        const char* message;
    };
    const Bad cases[] = {
        {1101, 5, "形态 值 =组24", "形态 没有值 组24"},
        {1101, 3, "形态 值 =组60", "形态 没有值 组60"},
        {1101, 5, "形态 值 =组60,组60", "形态的值 组60 重复"},
        {1101, 5, "形态 值 =组60,", "形态的值中有空项"},
        {1101, 5, "形态 值 =", "形态的值为空"},
        {1101, 5, "形态", "形态须选值"},
        {1101, 5, "形态 位置 =1 值 =组60", "形态不取位置"},
        {1101, 5, "形状 值 =组60", "形态没有选项 形状"},
        {1101, 5, "", "条件为空"},
        {1201, 5, "路数比 值 =2:2:2", "路数比 2:2:2 各项之和须为 5"},
        {1201, 3, "路数比 值 =2:2:1", "路数比 2:2:1 各项之和须为 3"},
        {1201, 5, "路数比 值 =2:2", "路数比 没有值 2:2"},
        {1201, 5, "路数比 位置 =1 值 =5:0:0", "路数比不取位置"},
        {1201, 5, "定位路 值 =3", "定位路的路 3 不在 0 到 2 之间"},
        {1201, 2, "定位路 位置 =3 值 =0", "定位路的位置 3 不在 1 到 2 之间"},
        {1201, 5, "定位路 位置 =1", "定位路须选值"},
        {1201, 5, "路数 值 =0", "012路没有选项 路数"},
        {1301, 5, "质合比 值 =3:3", "质合比 3:3 各项之和须为 5"},
        {1301, 2, "质合比 值 =0:2,", "质合比的值中有空项"},
        {1301, 4, "质合比 值 =质", "质合比 没有值 质"},
        {1301, 4, "质合 值 =2:2", "质合没有选项 质合"},
        {701, 3, "总和 值 =9", "总和只用于四星和五星"},
        {701, 2, "总和 值 =9", "总和只用于四星和五星"},
        {701, 5, "总和 值 =46", "值 46 不在 0 到 45 之间"},
        {701, 4, "总和 值 =37", "值 37 不在 0 到 36 之间"},
        {701, 5, "总和 位置 =1 值 =9", "总和不取位置"},
        {801, 3, "总尾 值 =0", "总尾只用于四星和五星"},
        {801, 5, "总尾 值 =10", "值 10 不在 0 到 9 之间"},
    };
    for (const Bad& b : cases) {
        EXPECT_EQ(refusal(b.kindCode, b.stars, b.text), b.message) << b.text;
    }
    // The pair options keep their own range: 总和 does not widen it.
    EXPECT_EQ(refusal(701, 5, "二码和 值 =19"), "值 19 不在 0 到 18 之间");
}

// What the panel shows for every value of a new option at a star count, as it builds it.
struct ShownValue {
    std::string caption;
    std::string share;
    std::string text; // the row the panel builds with this value alone
    int kindCode;
};

int kindLabelOf(int kindCode) {
    for (std::size_t i = 0; i < kindTable().size(); ++i) {
        if (kindTable()[i]->writes(kindCode)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

int optionIndex(const PanelModel& panel, const std::string& option) {
    for (int i = 1; i <= kOptionLabels; ++i) {
        const SelectorLabel& label = panel.optionLabels[static_cast<std::size_t>(i - 1)];
        if (label.shown && label.caption == option) {
            return i;
        }
    }
    return 0;
}

PanelModel panelOf(int kindCode, int stars, const std::string& option) {
    PanelModel panel(kindPanels());
    panel.setStars(stars);
    panel.clickKind(kindLabelOf(kindCode));
    panel.clickOption(optionIndex(panel, option));
    return panel;
}

std::vector<ShownValue> shownValues(int kindCode, int stars, const std::string& option) {
    const PanelModel panel = panelOf(kindCode, stars, option);
    std::vector<ShownValue> out;
    for (int tag = 1; tag <= kValueLabels; ++tag) {
        const SelectorLabel& label = panel.valueLabels[static_cast<std::size_t>(tag - 1)];
        if (!label.shown) {
            continue;
        }
        PanelModel one = panel;
        one.clickValue(tag);
        const BuildResult built =
            kindPanels()[static_cast<std::size_t>(kindLabelOf(kindCode) - 1)].build(one);
        out.push_back({label.caption, label.share, built.text, built.kindCode});
    }
    return out;
}

struct NewOption {
    int kindCode;
    const char* option;
    int fromStars;
    bool classes; // its values part the numbers: each number has exactly one
};

const NewOption kNewOptions[] = {
    {1101, "形态", 2, true},   {1201, "路数比", 2, true}, {1201, "定位路", 2, false},
    {1301, "质合比", 2, true}, {701, "总和", 4, true},    {801, "总尾", 4, true},
};

// Every value the panel offers: its row keeps as many numbers as its share says, keeping and
// dropping the same row split the numbers, and the values of a classing option count every
// number once.
TEST(FigureKinds, EachValueKeepsItsShareAndKeepAndDropSplitTheNumbers) {
    for (const NewOption& o : kNewOptions) {
        for (int stars = o.fromStars; stars <= 5; ++stars) {
            const std::vector<ShownValue> values = shownValues(o.kindCode, stars, o.option);
            ASSERT_FALSE(values.empty()) << o.option << " " << stars;
            std::size_t counted = 0;
            for (const ShownValue& v : values) {
                const std::string what =
                    std::string(o.option) + " " + std::to_string(stars) + " " + v.caption;
                ASSERT_EQ(v.kindCode, o.kindCode) << what;
                const GenerationResult kept =
                    generate({{v.text, v.kindCode, true}}, {stars}, conditionKinds());
                const GenerationResult dropped =
                    generate({{v.text, v.kindCode, false}}, {stars}, conditionKinds());
                EXPECT_EQ(v.share, shareText(static_cast<std::size_t>(kept.count), stars)) << what;
                EXPECT_EQ(kept.count + dropped.count, StarSet(stars).universe()) << what;
                StarSet both = kept.numbers;
                both &= dropped.numbers;
                EXPECT_EQ(both.size(), 0U) << what;
                counted += static_cast<std::size_t>(kept.count);
            }
            if (o.classes) {
                EXPECT_EQ(counted, static_cast<std::size_t>(StarSet(stars).universe()))
                    << o.option << " " << stars;
            }
        }
    }
}

TEST(FigureKinds, ShareTexts) {
    EXPECT_EQ(shareText(50400, 5), "50.4%");
    EXPECT_EQ(shareText(450, 5), "0.45%");
    EXPECT_EQ(shareText(10, 5), "0.010%");
    EXPECT_EQ(shareText(1, 5), "0.001%");
    EXPECT_EQ(shareText(90, 2), "90.0%");
}

// The run's settings take the new rows like any: 反集 is the rest of the numbers, 并集出号 joins
// two kept rows, 容错 0-1 keeps what fails at most one row, 组选 never grows a pattern class.
TEST(FigureKinds, RunSettingsTakeTheNewRows) {
    const std::vector<ConditionRecord> rows = {{"形态 值 =组60", kind::kPattern, true},
                                               {"质合比 值 =3:2", kind::kPrime, true}};
    const GenerationResult plain = generate(rows, {5}, conditionKinds());
    const GenerationResult complement = generate(rows, {5, false, true}, conditionKinds());
    EXPECT_EQ(plain.count + complement.count, 100000);
    const GenerationResult joined = generate(rows, {5, true}, conditionKinds());
    // |A| + |B| - |A and B|: 50400 + 31250 - plain
    EXPECT_EQ(joined.count, 50400 + 31250 - plain.count);
    const GenerationResult tolerant =
        generate(rows, {5, false, false, false, {0, 1}}, conditionKinds());
    EXPECT_EQ(tolerant.count, joined.count);
    const GenerationResult group = generate(rows, {5, false, false, true}, conditionKinds());
    EXPECT_GT(group.count, 0);
    EXPECT_LE(group.count, plain.count);
}

// The panels build the row texts the command line takes.
TEST(FigureKinds, PanelsBuildTheRowTexts) {
    PanelModel panel = panelOf(1101, 5, "形态");
    EXPECT_EQ(panel.valueLabels[1].caption, "组60");
    EXPECT_EQ(panel.valueLabels[1].share, "50.4%");
    EXPECT_EQ(panel.valueLabelSpan, 2);
    EXPECT_EQ(panel.valueLabels[10].caption, "组5"); // five to a row at double width
    EXPECT_FALSE(panel.valueLabels[5].shown);
    panel.clickValue(2);
    panel.clickValue(3);
    EXPECT_EQ(patternKind().panel.build(panel).text, "形态 值 =组60,组30");

    PanelModel none = panelOf(1101, 5, "形态");
    EXPECT_EQ(patternKind().panel.build(none).warning, "请选择形态");

    EXPECT_EQ(panelOf(1201, 5, "路数比").layout.positionHeight, 1); // 路数比 takes no position
    PanelModel route = panelOf(1201, 5, "定位路");
    EXPECT_EQ(route.layout.positionHeight, 37);
    route.clickPosition(1);
    route.clickPosition(3);
    route.clickValue(1);
    route.clickValue(3);
    EXPECT_EQ(routeKind().panel.build(route).text, "定位路 位置 =1,3 值 =0,2");
    route.clickOption(1);
    EXPECT_EQ(route.valueLabels[0].caption, "5:0:0");
    route.clickValue(2); // 4:1:0
    EXPECT_EQ(routeKind().panel.build(route).text, "路数比 值 =4:1:0");

    PanelModel prime = panelOf(1301, 5, "质合比");
    EXPECT_FALSE(prime.note.empty());
    prime.clickValue(3);
    prime.clickValue(4);
    EXPECT_EQ(primeKind().panel.build(prime).text, "质合比 值 =3:2,2:3");

    PanelModel sum = panelOf(701, 5, "总和");
    EXPECT_TRUE(sum.valueLabels[45].shown);
    EXPECT_FALSE(sum.valueLabels[46].shown);
    sum.clickPosition(1); // 总和 takes no position
    for (int tag : {21, 22, 23, 46}) {
        sum.clickValue(tag);
    }
    EXPECT_EQ(sumKind().panel.build(sum).text, "总和 值 =20;21;22;45");
    sum.clickOption(1); // back to the pair sums: as the panel first showed them
    const PanelModel pairs = panelOf(701, 5, "二码和");
    for (std::size_t i = 0; i < sum.valueLabels.size(); ++i) {
        EXPECT_EQ(sum.valueLabels[i].caption, pairs.valueLabels[i].caption) << i;
        EXPECT_EQ(sum.valueLabels[i].shown, pairs.valueLabels[i].shown) << i;
        EXPECT_EQ(sum.valueLabels[i].selected, pairs.valueLabels[i].selected) << i;
        EXPECT_EQ(sum.valueLabels[i].share, pairs.valueLabels[i].share) << i;
    }
    EXPECT_FALSE(sum.valueLabels[20].shown);

    PanelModel tail = panelOf(801, 4, "总尾");
    EXPECT_EQ(tail.valueLabels[0].share, "10.0%");
    tail.clickValue(1);
    tail.clickValue(6);
    EXPECT_EQ(sumTailKind().panel.build(tail).text, "总尾 值 =0,5");
    tail.clickOption(1);
    EXPECT_TRUE(tail.valueLabels[0].share.empty());
}

// Another kind's panel shows no share, span or note the new kinds left behind.
TEST(FigureKinds, OtherKindsStartPlain) {
    PanelModel panel = panelOf(1301, 5, "质合比");
    panel.clickKind(kindLabelOf(kind::kSpan));
    EXPECT_EQ(panel.valueLabelSpan, 1);
    EXPECT_TRUE(panel.note.empty());
    for (const SelectorLabel& label : panel.valueLabels) {
        EXPECT_TRUE(label.share.empty());
    }
}

// Rows of every new option go through a scheme file and come back as they were, with the same
// numbers; a scheme whose row its kind refuses is refused naming the reason.
TEST(FigureKinds, SchemesKeepTheRows) {
    Scheme scheme;
    scheme.options = GenerationOptions{5, false, true, false, {0, 2}};
    scheme.rows = {{"形态 值 =组60,组30", kind::kPattern, true},
                   {"路数比 值 =2:2:1,0:0:5", kind::kRoute, true},
                   {"定位路 位置 =1,3 值 =0,2", kind::kRoute, false},
                   {"定位路 值 =1", kind::kRoute, false},
                   {"质合比 值 =5:0,3:2", kind::kPrime, true},
                   {"总和 值 =20;21;45", kind::kSum, false},
                   {"总尾 值 =0,5", kind::kSumTail, true}};
    const std::string written = writeScheme(scheme);
    const SchemeReading read = readScheme(written, conditionKinds());
    ASSERT_TRUE(read.ok()) << read.reason();
    EXPECT_EQ(*read, scheme);
    EXPECT_EQ(generate(read->rows, read->options, conditionKinds()).numbers,
              generate(scheme.rows, scheme.options, conditionKinds()).numbers);

    const SchemeReading refused =
        readScheme("stars=4\nkeep:1101:形态 值 =组60\n", conditionKinds());
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.reason().find("形态 没有值 组60"), std::string::npos) << refused.reason();
}

} // namespace
} // namespace zorvane

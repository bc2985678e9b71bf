/*
 * Tests the merge page's logic from typed text to result lists. readList splits a box's text on
 * many separators into pieces, each followed by one space, and counts the pieces that do not match
 * the first piece's length. TypedList keeps a box's star count, valid numbers and a capped list of
 * invalid pieces, and mergeLists combines two boxes with one of four set operations. For
 * conversion, ConversionOptions turns check-box clicks into a GroupChoice and a HitChoice that
 * convertList uses to expand A's numbers to more stars. A brute-force substring search stands as
 * the reference for convertList.
 */
#include "merge/conversion_options.h"
#include "merge/list_merging.h"
#include "merge/list_reading.h"
#include "merge/star_conversion.h"

#include "engine/number_list.h"
#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zorvane::merge {
namespace {

// --- Reading a box -------------------------------------------------------------------------

struct ReadingCase {
    const char* name;
    // Raw box text, possibly holding full-width digits, separators or a byte order mark.
    std::string typed;
    // Pieces joined with one space after each, so a non-empty result always ends in a space.
    std::string normalized;
    int count;
    // Byte length of the first normalized piece; a full-width digit counts as one byte once
    // converted, while any other multi-byte character counts all its bytes.
    int firstLength;
    int invalid; // pieces that are not numbers of the first piece's length
};

class ReadListTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadListTest, NormalizesAndCounts) {
    const ReadingCase& c = GetParam();
    const ListReading r = readList(c.typed);
    EXPECT_EQ(r.normalized, c.normalized);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.firstLength, c.firstLength);
    EXPECT_EQ(r.invalid, c.invalid);
}

// The cases pin down these rules. Runs of separators never make an empty piece, and full-width
// digits become ASCII digits. A character outside the separator set, like '|', stays inside its
// piece. A byte order mark is dropped at the start of the text or of a piece but kept inside one.
// In "12 345 6 34 x1" the width is 2, so 345, 6 and x1 are invalid: three pieces.
INSTANTIATE_TEST_SUITE_P(
    Separators, ReadListTest,
    ::testing::Values(ReadingCase{"CommaAndFullWidthSemicolon", "12,34；56", "12 34 56 ", 3, 2, 0},
                      ReadingCase{"CrLfLines", "12\r\n34\r\n56\r\n", "12 34 56 ", 3, 2, 0},
                      ReadingCase{"LfLinesWithBlankLines", "\n12\n\n34\n56", "12 34 56 ", 3, 2, 0},
                      ReadingCase{"CrLfBlankLineBetween", "12\r\n\r\n34", "12 34 ", 2, 2, 0},
                      ReadingCase{"RunOfSpaces", "12   34", "12 34 ", 2, 2, 0},
                      ReadingCase{"LeadingSeparators", " ,12 34", "12 34 ", 2, 2, 0},
                      ReadingCase{"EveryKnownSeparator", "1\t2　3，4;5；6,7\r8\n9 0",
                                  "1 2 3 4 5 6 7 8 9 0 ", 10, 1, 0},
                      ReadingCase{"TrailingFullWidthSpace", "123 456　　", "123 456 ", 2, 3, 0},
                      ReadingCase{"Empty", "", "", 0, 0, 0},
                      ReadingCase{"OnlySeparators", " ,；\r\n　", "", 0, 0, 0},
                      ReadingCase{"LettersArePieces", "ab cd", "ab cd ", 2, 2, 2},
                      ReadingCase{"MixedWidthsTakeTheFirst", "1 234", "1 234 ", 2, 1, 1},
                      ReadingCase{"OtherWidthsAndLettersAreInvalid", "12 345 6 34 x1",
                                  "12 345 6 34 x1 ", 5, 2, 3},
                      ReadingCase{"FullWidthDigitsAreDigits", "１２ 3４", "12 34 ", 2, 2, 0},
                      ReadingCase{"FullWidthNeighboursAreNotDigits",
                                  "\xEF\xBC\x8F"
                                  "1 \xEF\xBC\x9A"
                                  "1",
                                  "\xEF\xBC\x8F"
                                  "1 \xEF\xBC\x9A"
                                  "1 ",
                                  2, 4, 2},
                      ReadingCase{"LeadingByteOrderMark",
                                  "\xEF\xBB\xBF"
                                  "123 456",
                                  "123 456 ", 2, 3, 0},
                      ReadingCase{"ByteOrderMarkOfAnAppendedFile",
                                  "12\r\n\xEF\xBB\xBF"
                                  "34",
                                  "12 34 ", 2, 2, 0},
                      ReadingCase{"ByteOrderMarkInsideAPiece",
                                  "12 3\xEF\xBB\xBF"
                                  "4",
                                  "12 3\xEF\xBB\xBF"
                                  "4 ",
                                  2, 2, 1},
                      ReadingCase{"UnknownSeparatorIsPartOfAPiece", "12|34 56", "12|34 56 ", 2, 5,
                                  2},
                      ReadingCase{"CutMultiByteAtTheEnd", "12\xEF\xBC", "12\xEF\xBC ", 1, 4, 1}),
    [](const ::testing::TestParamInfo<ReadingCase>& p) { return std::string(p.param.name); });

// The star count comes from the first piece and survives a read with no pieces, so an emptied box
// still merges as a list of its old width; a new non-empty read replaces it.
TEST(TypedListTest, EmptyBoxKeepsItsStarCount) {
    TypedList a;
    EXPECT_EQ(a.stars(), 0);
    a.read("12 34");
    EXPECT_EQ(a.stars(), 2);
    EXPECT_EQ(a.count(), 2);
    a.read("");
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(a.stars(), 2);
    EXPECT_EQ(a.text(), "");
    a.read(" , ");
    EXPECT_EQ(a.stars(), 2);
    a.read("12345");
    EXPECT_EQ(a.stars(), 5);
}

// numbers() keeps only the valid pieces, invalidPieces() lists the others in order, and
// invalidPiecesText(a, n) joins up to n of them, adding an ellipsis when more remain.
TEST(TypedListTest, InvalidPiecesAreNotedForTheCaption) {
    TypedList a;
    a.read("12 345 6 34");
    EXPECT_EQ(a.invalid(), 2);
    EXPECT_EQ(a.numbers(), "12 34 ");
    EXPECT_EQ(a.invalidPieces(), (std::vector<std::string>{"345", "6"}));
    EXPECT_EQ(boxCountCaption(a.count(), a.invalid()), "2注（另有2个无效）");
    EXPECT_EQ(invalidPiecesText(a, 5), "345 6");
    EXPECT_EQ(invalidPiecesText(a, 1), "345 …");

    // "1x" has the right length but a letter, so it is dropped from numbers().
    a.read("12 1x 34"); // the right length, but a letter in it
    EXPECT_EQ(a.numbers(), "12 34 ");

    std::string many;
    for (int i = 0; i < 200; ++i) {
        many += "12 x ";
    }
    a.read(many);
    EXPECT_EQ(a.invalid(), 200);
    // All 200 invalid pieces are counted, but only kInvalidPiecesKept of them are stored.
    EXPECT_EQ(a.invalidPieces().size(), kInvalidPiecesKept);

    a.read("56");
    // Each read replaces the invalid data of the previous one; with no invalid pieces, numbers()
    // equals the normalized text and the caption loses its bracketed part.
    EXPECT_EQ(a.invalid(), 0);
    EXPECT_EQ(a.numbers(), a.text());
    EXPECT_EQ(boxCountCaption(a.count(), a.invalid()), "1注");
    EXPECT_EQ(invalidPiecesText(a, 5), "");
}

// Checks only the text before the first space, which must be 1 to 5 characters; "万千百十个" passes as
// five characters though it is many more bytes in UTF-8.
TEST(ResultActionsTest, FirstItemMustBeOneToFiveCharacters) {
    EXPECT_FALSE(resultActionsAllowed(""));
    EXPECT_FALSE(resultActionsAllowed("12"));   // no space: no first item
    EXPECT_FALSE(resultActionsAllowed(" 12 ")); // empty first item
    EXPECT_FALSE(resultActionsAllowed("123456 "));
    EXPECT_TRUE(resultActionsAllowed("12 "));
    EXPECT_TRUE(resultActionsAllowed("12345 67890 "));
    EXPECT_TRUE(resultActionsAllowed("万千百十个 "));
    EXPECT_FALSE(resultActionsAllowed("万千百十个万 "));
}

// --- Merges ----------------------------------------------------------------------------------

TypedList typed(std::string_view text) {
    // Builds a TypedList from a single read, so its star count is that of the text's first piece.
    TypedList list;
    list.read(text);
    return list;
}

TEST(MergeListsTest, FourOperations) {
    const TypedList a = typed("12 34");
    const TypedList b = typed("34,56");
    // Intersection and union come out ascending with each number once, and each difference keeps
    // the numbers of its first operand that the other lacks.
    EXPECT_EQ(mergeLists(MergeOperation::Intersection, a, b), "34 ");
    EXPECT_EQ(mergeLists(MergeOperation::Union, a, b), "12 34 56 ");
    EXPECT_EQ(mergeLists(MergeOperation::AMinusB, a, b), "12 ");
    EXPECT_EQ(mergeLists(MergeOperation::BMinusA, a, b), "56 ");
}

TEST(MergeListsTest, DifferentStarCountsAreRefused) {
    // Unequal star counts give nullopt rather than a list; a default TypedList has star count 0
    // and so cannot merge with a two-star box.
    EXPECT_EQ(mergeLists(MergeOperation::Union, typed("12"), typed("123")), std::nullopt);
    // A box never filled has star count 0.
    EXPECT_EQ(mergeLists(MergeOperation::Union, TypedList{}, typed("12")), std::nullopt);
}

TEST(MergeListsTest, EmptiedBoxMergesAsTheEmptyList) {
    TypedList a = typed("12");
    a.read("");
    const TypedList b = typed("56 34");
    // The emptied box keeps star count 2, so it merges as the empty two-star list. BMinusA keeps
    // B's order "56 34 " while Union sorts. Two never-filled boxes share star count 0 and give ""
    // instead of nullopt.
    EXPECT_EQ(mergeLists(MergeOperation::Union, a, b), "34 56 ");
    EXPECT_EQ(mergeLists(MergeOperation::Intersection, a, b), "");
    EXPECT_EQ(mergeLists(MergeOperation::AMinusB, a, b), "");
    EXPECT_EQ(mergeLists(MergeOperation::BMinusA, a, b), "56 34 ");
    EXPECT_EQ(mergeLists(MergeOperation::Union, TypedList{}, TypedList{}), "");
}

TEST(MergeListsTest, PastedLinuxListsMergeLikeTypedOnes) {
    // A leading newline and CRLF line ends do not create extra pieces, so both boxes read as three
    // five-digit numbers.
    const TypedList a = typed("\n00001\n00002\n00003\n");
    const TypedList b = typed("00002\r\n00003\r\n00004");
    EXPECT_EQ(a.count(), 3);
    EXPECT_EQ(mergeLists(MergeOperation::Intersection, a, b), "00002 00003 ");
}

TEST(MergeListsTest, MarksWidthsAndStrayPiecesOfRealInput) {
    // Files saved with a byte order mark, a list typed with a Chinese input method, and pieces
    // that are not numbers of the list's star count, which the merges pass over.
    EXPECT_EQ(mergeLists(MergeOperation::Intersection,
                         typed("\xEF\xBB\xBF"
                               "123 456 789"),
                         typed("\xEF\xBB\xBF"
                               "456 789 111")),
              "456 789 ");
    // Full-width digits merge with ASCII ones, and invalid pieces such as 345, 6, ab and the
    // one-digit 5 in B take no part in a merge.
    EXPECT_EQ(mergeLists(MergeOperation::Union, typed("１２ ３４"), typed("12 56")), "12 34 56 ");
    EXPECT_EQ(mergeLists(MergeOperation::Union, typed("12 345 6 34"), typed("34 56")), "12 34 56 ");
    EXPECT_EQ(mergeLists(MergeOperation::AMinusB, typed("12 ab 34"), typed("34 5")), "12 ");
}

// --- Conversion ------------------------------------------------------------------------------

TEST(ConversionTableTest, OfferedGroupsFollowTheItem) {
    // Collects the captions of offeredGroups in the order the table returns them.
    const auto captions = [](Conversion c) {
        std::vector<std::string> out;
        for (const PositionGroup& g : offeredGroups(c)) {
            out.emplace_back(g.caption);
        }
        return out;
    };
    using V = std::vector<std::string>;
    // Groups are all choices of source-many positions out of the target's, listed from the
    // leftmost positions first, so the counts are 3, 6, 10, 4, 10 and 5.
    EXPECT_EQ(captions(Conversion::TwoToThree), (V{"百十", "百个", "十个"}));
    EXPECT_EQ(captions(Conversion::TwoToFour), (V{"千百", "千十", "千个", "百十", "百个", "十个"}));
    EXPECT_EQ(captions(Conversion::TwoToFive).size(), 10u);
    EXPECT_EQ(captions(Conversion::ThreeToFour), (V{"千百十", "千百个", "千十个", "百十个"}));
    EXPECT_EQ(captions(Conversion::ThreeToFive),
              (V{"万千百", "万千十", "万千个", "万百十", "万百个", "万十个", "千百十", "千百个",
                 "千十个", "百十个"}));
    EXPECT_EQ(captions(Conversion::FourToFive),
              (V{"万千百十", "万千百个", "万千十个", "万百十个", "千百十个"}));
    // An unknown caption gives nullopt.
    EXPECT_EQ(conversionByCaption("四星转五星"), Conversion::FourToFive);
    EXPECT_EQ(conversionByCaption("五星转六星"), std::nullopt);
}

// Hit counts are 1-based, so a number matched by exactly j groups is bit j-1.
HitChoice hitsOf(std::initializer_list<int> hits) {
    HitChoice h;
    for (int j : hits) {
        h.set(static_cast<std::size_t>(j - 1));
    }
    return h;
}

// A target number qualifies when at least one chosen group's digits read 12. That gives ten
// numbers per group, 30 in all, but 112 and 122 each appear under two groups, leaving 28. Only 112
// and 122 have exactly two matches. Three matches would need the tens digit to be both 1 and 2, so
// hit 3 yields "".
TEST(ConvertListTest, TwoToThreeOfTwelve) {
    std::set<std::string> expected;
    for (char d = '0'; d <= '9'; ++d) {
        expected.insert(std::string("12") + d);      // 百十
        expected.insert(std::string(1, d) + "12");   // 十个
        expected.insert(std::string("1") + d + "2"); // 百个
    }
    ASSERT_EQ(expected.size(), 28u);
    // The rightmost character is bit 0, so "111" chooses all three offered groups.
    const GroupChoice all("111");
    const auto result = convertList(Conversion::TwoToThree, "12 ", 2, all, hitsOf({1, 2, 3}));
    ASSERT_TRUE(result);
    const std::vector<std::string> got = test::numbersOf(*result);
    EXPECT_EQ(got, std::vector<std::string>(expected.begin(), expected.end()));

    EXPECT_EQ(convertList(Conversion::TwoToThree, "12 ", 2, all, hitsOf({2})), "112 122 ");
    EXPECT_EQ(convertList(Conversion::TwoToThree, "12 ", 2, all, hitsOf({3})), "");
}

TEST(ConvertListTest, AllThreeStarNumbersGiveEveryFiveStarNumber) {
    // With every group and hit chosen, each five-digit number has some three positions found in A,
    // so the result is the full list in ascending order.
    const std::string a = fullList(3);
    GroupChoice all;
    all.set();
    HitChoice hits;
    hits.set();
    EXPECT_EQ(convertList(Conversion::ThreeToFive, a, 3, all, hits), fullList(5));
}

TEST(ConvertListTest, StarCountOfAMustFitTheItem) {
    GroupChoice all;
    all.set();
    // The star count passed in must equal the item's source star count, otherwise convertList
    // gives nullopt.
    EXPECT_EQ(convertList(Conversion::ThreeToFour, "12 ", 2, all, hitsOf({1})), std::nullopt);
    EXPECT_EQ(convertList(Conversion::FourToFive, "123 ", 3, all, hitsOf({1})), std::nullopt);
    EXPECT_TRUE(convertList(Conversion::FourToFive, "1234 ", 4, all, hitsOf({1})));
}

TEST(ConvertListTest, NothingChosenOrEmptyAGivesTheEmptyList) {
    GroupChoice all;
    all.set();
    // No groups, no hits or an empty A each give the empty list, not nullopt.
    EXPECT_EQ(convertList(Conversion::TwoToFive, "12 ", 2, GroupChoice{}, hitsOf({1})), "");
    EXPECT_EQ(convertList(Conversion::TwoToFive, "12 ", 2, all, HitChoice{}), "");
    EXPECT_EQ(convertList(Conversion::TwoToFive, "", 2, all, hitsOf({1, 2})), "");
}

TEST(ConvertListTest, FourToFiveAtOneGroup) {
    // Bit 4 is the fifth FourToFive group, the last four positions, so hit 1 keeps every
    // five-digit number ending in 0007: ten numbers, one per leading digit.
    GroupChoice lastGroup; // 千百十个
    lastGroup.set(4);
    EXPECT_EQ(convertList(Conversion::FourToFive, "0007 ", 4, lastGroup, hitsOf({1})),
              "00007 10007 20007 30007 40007 50007 60007 70007 80007 90007 ");
}

// The projection test as first described: a plain search of the projection in A's text.
std::string convertBySearching(Conversion c, const std::string& a, GroupChoice groups,
                               HitChoice hits) {
    // For each target number in ascending order, builds the projection of each chosen group and
    // counts the groups whose projection occurs anywhere in A's text. It then keeps the number
    // when bit m-1 of the hits is set. A projection can thus match inside a longer run of digits
    // or next to stray characters.
    const ConversionItem& item = conversionItem(c);
    const auto offered = offeredGroups(c);
    std::string out;
    const std::string full = fullList(item.targetStars);
    for (const std::string& n : test::numbersOf(full)) {
        std::size_t m = 0;
        for (std::size_t i = 0; i < offered.size(); ++i) {
            if (!groups.test(i)) {
                continue;
            }
            std::string projection;
            for (int k = 0; k < offered[i].size; ++k) {
                // fromRight counts from the last digit as 1, hence the subtraction from the
                // number's size.
                projection += n[n.size() - static_cast<std::size_t>(offered[i].fromRight[k])];
            }
            m += a.find(projection) != std::string::npos ? 1 : 0;
        }
        // The m > 0 test comes first because m - 1 would wrap around for an unsigned m of zero.
        if (m > 0 && hits.test(m - 1)) {
            out += n + " ";
        }
    }
    return out;
}

TEST(ConvertListTest, ProjectionTableAgreesWithSearchingTheText) {
    // Mixed widths and stray characters: runs of digits longer than S match inside.
    const std::vector<std::string> lists = {"12 ", "1234 5 67 ab89 ", "9x87 ６5 0 123456789 "};
    // Each hit choice is tried with groups 0, 3, 5 and 9, and again with all ten.
    const std::vector<HitChoice> hitChoices = {hitsOf({1}), hitsOf({2, 3}), hitsOf({1, 4, 6})};
    GroupChoice some;
    some.set(0).set(3).set(5).set(9);
    for (const std::string& a : lists) {
        for (const HitChoice& hits : hitChoices) {
            for (GroupChoice groups : {some, GroupChoice("1111111111")}) {
                const auto got = convertList(Conversion::TwoToFour, a, 2, groups, hits);
                ASSERT_TRUE(got);
                EXPECT_EQ(*got, convertBySearching(Conversion::TwoToFour, a, groups, hits))
                    << "A = [" << a << "] hits " << hits << " groups " << groups;
            }
        }
    }
    // Includes a four-digit piece so three-digit projections can match inside it.
    const std::string threes = "123 4567 089 ";
    GroupChoice all("1111111111");
    EXPECT_EQ(convertList(Conversion::ThreeToFive, threes, 3, all, hitsOf({2})),
              convertBySearching(Conversion::ThreeToFive, threes, all, hitsOf({2})));
}

// --- Check boxes of the conversion page --------------------------------------------------------

std::vector<bool> hitBoxes(const ConversionOptions& o, bool ConversionOptions::Box::*field) {
    // Reads one Box field, chosen by a member pointer, for hit boxes 1 to kHitBoxes through
    // hitBoxIndex.
    std::vector<bool> out;
    for (int j = 1; j <= ConversionOptions::kHitBoxes; ++j) {
        out.push_back(o.box(ConversionOptions::hitBoxIndex(j)).*field);
    }
    return out;
}

std::vector<bool> firstTrue(int n, int size = 10) {
    // A vector of size entries whose first n are true, to compare against hitBoxes.
    std::vector<bool> v(static_cast<std::size_t>(size), false);
    for (int i = 0; i < n; ++i) {
        v[static_cast<std::size_t>(i)] = true;
    }
    return v;
}

TEST(ConversionOptionsTest, StartsWithThreeToFiveGroupsAndNoHitBoxes) {
    // A new ConversionOptions starts on ThreeToFive with its ten group boxes shown and unchecked,
    // and every hit box hidden until a group is checked.
    const ConversionOptions o;
    EXPECT_EQ(o.conversion(), Conversion::ThreeToFive);
    EXPECT_EQ(o.box(0).caption, "万千百");
    EXPECT_EQ(o.box(9).caption, "百十个");
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(o.box(i).shown);
        EXPECT_FALSE(o.box(i).checked);
    }
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::shown), firstTrue(0));
    EXPECT_EQ(o.box(ConversionOptions::hitBoxIndex(10)).caption, "中出10");
}

TEST(ConversionOptionsTest, CheckedGroupsShowAsManyHitBoxes) {
    ConversionOptions o;
    o.click(0);
    o.click(4);
    o.click(7);
    // The number of shown hit boxes follows the number of checked groups, and each newly shown hit
    // box starts checked.
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::shown), firstTrue(3));
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::checked), firstTrue(3));

    o.click(ConversionOptions::hitBoxIndex(2)); // user unchecks 中出2
    o.click(4);                                 // one group less
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::shown), firstTrue(2));
    // Hiding hit box 3 also unchecks it, while box 2 stays shown and unchecked as the user left
    // it.
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::checked), firstTrue(1));

    // Box 3 shows again and is checked once more, while box 2 keeps its unchecked state.
    o.click(4); // hit box 3 comes back checked, 2 keeps its state
    EXPECT_EQ(
        hitBoxes(o, &ConversionOptions::Box::checked),
        (std::vector<bool>{true, false, true, false, false, false, false, false, false, false}));
    EXPECT_EQ(o.checkedHits(), hitsOf({1, 3}));
    // Group boxes 0, 4 and 7 appear as bits 0, 4 and 7, read from the right of the string.
    EXPECT_EQ(o.checkedGroups(), GroupChoice("0010010001"));

    // A click on a hidden box does not change it.
    o.click(ConversionOptions::hitBoxIndex(5)); // hidden: no effect
    EXPECT_FALSE(o.box(ConversionOptions::hitBoxIndex(5)).checked);
}

// selectAllGroups shows every hit box, and clearGroups unchecks all groups, which hides and
// unchecks every hit box.
TEST(ConversionOptionsTest, SmallButtons) {
    ConversionOptions o;
    o.selectAllGroups();
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::shown), firstTrue(10));
    o.clearHits();
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::checked), firstTrue(0));
    o.selectAllHits();
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::checked), firstTrue(10));
    o.clearGroups();
    EXPECT_EQ(o.checkedGroups().count(), 0u);
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::shown), firstTrue(0));
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::checked), firstTrue(0));

    // The five FourToFive groups take box indexes 0 to 4, hence the five low bits.
    o.selectConversion(Conversion::FourToFive); // five groups
    o.selectAllGroups();
    EXPECT_EQ(o.checkedGroups(), GroupChoice("0000011111"));
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::shown), firstTrue(5));
}

TEST(ConversionOptionsTest, FewerGroupsHideAndUncheckTheRest) {
    ConversionOptions o;
    o.click(0);
    o.click(2);
    o.click(5);
    o.click(8);
    o.selectConversion(Conversion::ThreeToFour);
    // Switching items relabels the boxes in the new item's group order.
    EXPECT_EQ(o.box(0).caption, "千百十");
    EXPECT_EQ(o.box(3).caption, "百十个");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(o.box(i).shown, i < 4) << i;
    }
    // Checked boxes 0 and 2 stay checked because they remain shown; boxes 5 and 8 are hidden and
    // lose their check.
    EXPECT_EQ(o.checkedGroups(), GroupChoice("0000000101")); // boxes 1 and 3 kept
    EXPECT_EQ(hitBoxes(o, &ConversionOptions::Box::shown), firstTrue(2));

    o.selectConversion(Conversion::ThreeToFive); // boxes 5 ... 10 come back unchecked
    // Boxes shown again on switching back come back unchecked, so the checked set is unchanged.
    EXPECT_EQ(o.checkedGroups(), GroupChoice("0000000101"));
    EXPECT_TRUE(o.box(9).shown);
}

} // namespace
} // namespace zorvane::merge

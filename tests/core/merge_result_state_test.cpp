/*
 * Checks how MergeResultState decides whether a shown result still matches the inputs it was made
 * from. Each run types A and B and checks one group box, then passes a Source taken from the state
 * to shown(). It then applies one change and compares status() and note(). Every list edit goes
 * through listEdited then listTyped, and every options change is reported with conversionChanged
 * after it is made. A merge result reads A and B, while a conversion result reads A and the
 * options but not B. Status is None until a result is shown and again after cleared().
 */
#include "merge/merge_result_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zorvane::merge {
namespace {

// A result made from A "12 34", B "34" and the first position group of 三星转五星, then one
// change of the inputs.
struct ChangeCase {
    // Also used as the gtest parameter name, so it may hold only letters, digits and underscores.
    const char* name;
    // Applied once, after the result has been shown and checked as Current.
    std::function<void(MergeResultState&, ConversionOptions&)> change;
    // Expected when the shown result came from mergeSource(); the next field is for
    // conversionSource().
    ResultStatus afterMerge;
    ResultStatus afterConversion;
};

// listEdited alone already makes the result Stale (see a_being_typed), and the text given to
// listTyped decides whether it can become Current again.
void typeList(MergeResultState& state, List which, const std::string& text) {
    state.listEdited(which);
    state.listTyped(which, text);
}

// The options are clicked first so the state is told about them as they stand after the click.
void clickBox(MergeResultState& state, ConversionOptions& options, int index) {
    options.click(index);
    state.conversionChanged(options);
}

class ResultAfterChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// Each case runs twice, once against a shown merge result and once against a shown conversion
// result.
TEST_P(ResultAfterChangeTest, IsStaleOnlyWhenWhatItReadChanged) {
    const ChangeCase& c = GetParam();
    for (const bool conversion : {false, true}) {
        MergeResultState state;
        ConversionOptions options;
        typeList(state, List::A, "12 34");
        typeList(state, List::B, "34");
        clickBox(state, options, 0);
        state.shown(conversion ? state.conversionSource() : state.mergeSource());
        // Guards the baseline, so a later failure is due to the change alone.
        ASSERT_EQ(state.status(), ResultStatus::Current);

        c.change(state, options);
        const ResultStatus expected = conversion ? c.afterConversion : c.afterMerge;
        EXPECT_EQ(state.status(), expected) << (conversion ? "conversion" : "merge");
        const std::string_view note = conversion ? kStaleConversionNote : kStaleMergeNote;
        // The note is the stale note of the result's kind only when stale, otherwise an empty
        // view.
        EXPECT_EQ(state.note(), expected == ResultStatus::Stale ? note : std::string_view());
    }
}

constexpr ResultStatus kCurrent = ResultStatus::Current;
constexpr ResultStatus kStale = ResultStatus::Stale;

INSTANTIATE_TEST_SUITE_P(
    Changes, ResultAfterChangeTest,
    ::testing::Values(
        ChangeCase{"nothing", [](MergeResultState&, ConversionOptions&) {}, kCurrent, kCurrent},
        ChangeCase{"a_being_typed",
                   [](MergeResultState& s, ConversionOptions&) { s.listEdited(List::A); }, kStale,
                   kStale},
        ChangeCase{"a_changed",
                   [](MergeResultState& s, ConversionOptions&) { typeList(s, List::A, "12"); },
                   kStale, kStale},
        ChangeCase{"a_typed_back",
                   [](MergeResultState& s, ConversionOptions&) {
                       // Typing the original text back restores Current, so the state compares
                       // contents rather than counting edits.
                       typeList(s, List::A, "12");
                       typeList(s, List::A, "12 34");
                   },
                   kCurrent, kCurrent},
        ChangeCase{"b_changed",
                   [](MergeResultState& s, ConversionOptions&) { typeList(s, List::B, ""); },
                   kStale, kCurrent},
        ChangeCase{"group_box_clicked",
                   [](MergeResultState& s, ConversionOptions& o) { clickBox(s, o, 1); }, kCurrent,
                   kStale},
        ChangeCase{"hit_box_clicked",
                   [](MergeResultState& s, ConversionOptions& o) {
                       // A hit box is a conversion input too, reached through hitBoxIndex rather
                       // than a group index.
                       clickBox(s, o, ConversionOptions::hitBoxIndex(1));
                   },
                   kCurrent, kStale},
        ChangeCase{"box_clicked_back",
                   [](MergeResultState& s, ConversionOptions& o) {
                       // A second click on the same box undoes the first, giving back the inputs
                       // the result was made from.
                       clickBox(s, o, 1);
                       clickBox(s, o, 1);
                   },
                   kCurrent, kCurrent},
        ChangeCase{"other_conversion",
                   [](MergeResultState& s, ConversionOptions& o) {
                       // Switching the conversion item counts as a change only once
                       // conversionChanged reports the new options.
                       o.selectConversion(Conversion::ThreeToFour);
                       s.conversionChanged(o);
                   },
                   kCurrent, kStale}),
    [](const ::testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

// Typing before any result is shown leaves the status None and the note empty.
TEST(MergeResultState, NoResultUntilOneIsShownAndAfterTheBoxIsCleared) {
    MergeResultState state;
    EXPECT_EQ(state.status(), ResultStatus::None);
    typeList(state, List::A, "12");
    EXPECT_EQ(state.status(), ResultStatus::None);
    EXPECT_EQ(state.note(), std::string_view());

    state.shown(state.mergeSource());
    typeList(state, List::A, "34");
    // Stale needs a result that was shown; cleared() then drops it back to None.
    ASSERT_EQ(state.status(), ResultStatus::Stale);
    state.cleared();
    EXPECT_EQ(state.status(), ResultStatus::None);
    EXPECT_EQ(state.note(), std::string_view());
}

// A conversion reads its inputs when it starts; a change made while it runs marks its result.
TEST(MergeResultState, AChangeWhileAConversionRunsMarksItsResult) {
    MergeResultState state;
    ConversionOptions options;
    typeList(state, List::A, "123");
    clickBox(state, options, 0);
    // The Source is taken before the second click, as if the conversion had started then.
    MergeResultState::Source running = state.conversionSource();
    clickBox(state, options, 1);
    // Showing the older Source after the click gives Stale, because the inputs it was taken from
    // have since changed.
    state.shown(running);
    EXPECT_EQ(state.status(), ResultStatus::Stale);

    // A later result made from the inputs as they stand is current.
    state.shown(state.conversionSource());
    EXPECT_EQ(state.status(), ResultStatus::Current);
}

} // namespace
} // namespace zorvane::merge

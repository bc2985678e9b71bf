// What the edit scripts cannot show step by step: jobs that come back late or fail, and edits
// while a run reads the conditions.

#include "conditions/condition_kinds.h"
#include "editing/editor.h"

#include <gtest/gtest.h>

namespace zorvane::editing {
namespace {

// Three stars, with two rows: the first is kept and the second dropped.
Scheme threeStarScheme() {
    Scheme s;
    s.options.stars = 3;
    s.rows = {{"大=2", 501, true}, {"单=2", 601, false}};
    return s;
}

// Once the run job has been taken, the editor is locked. Every edit, including Undo and
// LoadScheme, must come back with a warning and no change to the conditions, and the scheme must
// stay equal to the one taken before.
TEST(Editor, NothingChangesTheConditionsWhileARunReadsThem) {
    Editor editor;
    editor.apply(LoadScheme{threeStarScheme()});
    editor.apply(StartRun{});
    const std::optional<RunJob> job = editor.takeRunJob();
    ASSERT_TRUE(job.has_value());
    EXPECT_FALSE(editor.snapshot().editable);
    EXPECT_EQ(editor.snapshot().result, ResultState::Running);
    const Scheme before = editor.scheme();
    for (const Action& edit :
         std::vector<Action>{SetComplement{true}, DeleteRow{0}, ClearRows{}, SetStars{4}, Undo{},
                             AppendRow{{"大数", 501}}, LoadScheme{Scheme{}}}) {
        const Reply reply = editor.apply(edit);
        EXPECT_FALSE(reply.warning.empty());
        EXPECT_FALSE(reply.conditionsChanged);
    }
    EXPECT_TRUE(editor.scheme() == before);
    // An answer for another run is not this run's.
    editor.apply(FinishRun{job->ticket + 1, nullptr, "别的"});
    EXPECT_TRUE(editor.running());
    editor.apply(runJob(*job, conditionKinds()));
    EXPECT_EQ(editor.snapshot().result, ResultState::Current);
    EXPECT_TRUE(editor.snapshot().editable);
}

// The row appended becomes the third, so the failed run's warning must name 第3行. The result turns
// Stale, but the count from the last good run stays shown.
TEST(Editor, AFailedRunSaysWhyAndKeepsWhatWasOnShow) {
    Editor editor;
    editor.apply(LoadScheme{threeStarScheme()});
    editor.apply(StartRun{});
    editor.apply(runJob(*editor.takeRunJob(), conditionKinds()));
    const std::string count = editor.snapshot().countText;
    editor.apply(AppendRow{{"这不是条件", 501, true}});
    editor.apply(StartRun{});
    const Reply reply = editor.apply(runJob(*editor.takeRunJob(), conditionKinds()));
    EXPECT_NE(reply.warning.find("第3行"), std::string::npos) << reply.warning;
    const Snapshot shown = editor.snapshot();
    EXPECT_EQ(shown.result, ResultState::Stale);
    EXPECT_EQ(shown.countText, count);
    EXPECT_EQ(shown.staleText, kStaleResultText);
}

// The loop checks the screen twice: once right after the cancel, and once after the cancelled
// job's outcome has been applied. The second check shows that a late outcome is not taken.
TEST(Editor, ACancelledRunKeepsWhatWasOnShowAndItsLateOutcomeIsNotTaken) {
    Editor editor;
    editor.apply(LoadScheme{threeStarScheme()});
    editor.apply(StartRun{});
    editor.apply(runJob(*editor.takeRunJob(), conditionKinds()));
    const std::string count = editor.snapshot().countText;
    // This edit means the shown count no longer matches the conditions, so after the cancel the
    // result must be Stale.
    editor.apply(SetComplement{true});
    editor.apply(StartRun{});
    const std::optional<RunJob> job = editor.takeRunJob();
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(editor.snapshot().runningText, "组号中…");
    const Reply cancelled = editor.apply(CancelRun{});
    EXPECT_TRUE(cancelled.warning.empty());
    EXPECT_FALSE(cancelled.conditionsChanged);
    for (int late = 0; late < 2; ++late) { // as cancelled, and once its outcome comes after all
        const Snapshot shown = editor.snapshot();
        EXPECT_TRUE(shown.editable);
        EXPECT_EQ(shown.runningText, "");
        EXPECT_EQ(shown.result, ResultState::Stale);
        EXPECT_EQ(shown.countText, count);
        editor.apply(runJob(*job, conditionKinds()));
    }
}

// The group edit during the check makes the check's outcome be discarded: there is no verdict and
// no mark on the first row.
TEST(Editor, ADrawCheckThatEndsAfterAChangeLeavesNoMarks) {
    Editor editor;
    editor.apply(LoadScheme{threeStarScheme()});
    editor.apply(StartDrawCheck{"12159", "后"});
    const std::optional<DrawCheckJob> job = editor.takeDrawCheckJob();
    ASSERT_TRUE(job.has_value());
    EXPECT_TRUE(editor.snapshot().drawChecking);
    editor.apply(SetGroup{true}); // checks do not hold the conditions
    editor.apply(runJob(*job, conditionKinds()));
    EXPECT_EQ(editor.snapshot().drawVerdict, "");
    EXPECT_EQ(editor.snapshot().rows[0].mark, DrawMark::None);

    // An unknown position word is refused when the check starts, so no job is made. A four-digit
    // draw is accepted at the start, but its outcome comes back with a warning and still no
    // verdict.
    const Reply wrong = editor.apply(StartDrawCheck{"12159", "中间"});
    EXPECT_FALSE(wrong.warning.empty());
    EXPECT_FALSE(editor.takeDrawCheckJob().has_value());
    editor.apply(StartDrawCheck{"1215", "后"});
    const Reply short_draw = editor.apply(runJob(*editor.takeDrawCheckJob(), conditionKinds()));
    EXPECT_FALSE(short_draw.warning.empty());
    EXPECT_EQ(editor.snapshot().drawVerdict, "");
}

// RestoreScheme replaces the complement that was set earlier, leaves nothing to undo, and also
// sets the panel's star count.
TEST(Editor, TheStateRestoredAtStartIsNoStepToUndo) {
    Editor editor;
    editor.apply(SetComplement{true});
    editor.apply(RestoreScheme{threeStarScheme()});
    const Snapshot shown = editor.snapshot();
    EXPECT_EQ(shown.stars, 3);
    EXPECT_FALSE(shown.complement.checked);
    EXPECT_FALSE(shown.canUndo);
    EXPECT_EQ(editor.panel().stars, 3);
}

} // namespace
} // namespace zorvane::editing

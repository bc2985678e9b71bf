// The edit scripts replayed against the editor itself, with its jobs run in place as the page
// runs them.

#include "conditions/condition_kinds.h"
#include "edit_scripts/edit_script.h"
#include "scheme/scheme_file.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

using namespace editing;
using edit_scripts::actionWords;

// "on", "off", or "toggle": the other state than `now`.
bool on(const std::string& word, bool now = false) {
    // Only "toggle" looks at `now`, and it flips it. Any other word is true only if it is exactly
    // "on", so "off" and any unknown word give false. For example, on("toggle", true) gives false.
    return word == "toggle" ? !now : word == "on";
}

// Splits the action into words and turns the first word into one Editor action. An ASSERT or FAIL
// here only leaves play, so the caller still compares the snapshot for this step.
void play(Editor& editor, const std::string& action) {
    const std::vector<std::string> w = actionWords(action);
    ASSERT_FALSE(w.empty());
    const std::string& verb = w[0];
    // Word i must exist and be numeric: at() throws when the script gives too few words, and stoi
    // throws on text that is not a number.
    auto number = [&](std::size_t i) { return std::stoi(w.at(i)); };
    if (verb == "repeat") {
        // Takes the action text from the third word on. The search starts just past where the
        // count begins, so the count itself is not matched again. For "repeat 3 kind 2" the count
        // is found at 7 and "kind" from 8 on, so "kind 2" is played three times.
        const std::string rest = action.substr(action.find(w[2], action.find(w[1]) + 1));
        for (int i = 0; i < number(1); ++i) {
            play(editor, rest);
        }
        return;
    }
    if (verb == "load") {
        const SchemeReading scheme =
            readScheme(edit_scripts::unescapeLineBreaks(action.substr(5)), conditionKinds());
        ASSERT_TRUE(scheme.ok()) << scheme.reason();
        editor.apply(LoadScheme{*scheme});
    } else if (verb == "stars") {
        editor.apply(SetStars{number(1)});
    } else if (verb == "kind") {
        editor.apply(ClickKind{number(1)});
    } else if (verb == "option") {
        editor.apply(ClickOption{number(1)});
    } else if (verb == "value") {
        editor.apply(ClickValue{number(1)});
    } else if (verb == "position") {
        editor.apply(ClickPosition{number(1)});
    } else if (verb == "keep" || verb == "drop") {
        editor.apply(AddFromPanel{verb == "keep"});
    } else if (verb == "figure") {
        editor.apply(edit_scripts::figureRow(w));
    } else if (verb == "delete") {
        // Script rows count from 1 and editor rows from 0, so "delete 1" removes row 0 and "move 2
        // 1" gives MoveRow{1, 0}.
        editor.apply(DeleteRow{number(1) - 1});
    } else if (verb == "move") {
        editor.apply(MoveRow{number(1) - 1, number(2) - 1});
    } else if (verb == "retain") {
        // No current state is passed here, so "toggle" counts from false and always sets retain
        // on.
        editor.apply(SetRetain{number(1) - 1, on(w.at(2))});
    } else if (verb == "clear") {
        editor.apply(ClearRows{});
    } else if (verb == "union") {
        // The checkbox state shown now is passed in, so "toggle" flips what the snapshot shows.
        editor.apply(SetUnion{on(w.at(1), editor.snapshot().unionOfRetained.checked)});
    } else if (verb == "complement") {
        editor.apply(SetComplement{on(w.at(1), editor.snapshot().complement.checked)});
    } else if (verb == "group") {
        editor.apply(SetGroup{on(w.at(1), editor.snapshot().group.checked)});
    } else if (verb == "tolerance-low") {
        editor.apply(SetToleranceLow{number(1)});
    } else if (verb == "tolerance-high") {
        editor.apply(SetToleranceHigh{number(1)});
    } else if (verb == "undo") {
        editor.apply(Undo{});
    } else if (verb == "redo") {
        editor.apply(Redo{});
    } else if (verb == "run") {
        // The job is run at once and its outcome applied straight away, so the next snapshot
        // already shows the finished run. If StartRun made no job, nothing more happens.
        editor.apply(StartRun{});
        if (const std::optional<RunJob> job = editor.takeRunJob()) {
            editor.apply(runJob(*job, conditionKinds()));
        }
    } else if (verb == "check") {
        // The third word is optional and defaults to an empty string.
        editor.apply(StartDrawCheck{w.at(1), w.size() > 2 ? w[2] : std::string()});
        if (const std::optional<DrawCheckJob> job = editor.takeDrawCheckJob()) {
            editor.apply(runJob(*job, conditionKinds()));
        }
    } else {
        FAIL() << "no such action: " << action;
    }
}

// Each script starts with a fresh Editor. After every step, each mismatch between the described
// snapshot and the step's expectations is reported as its own failure, and the script carries on
// to its later steps.
TEST(EditScripts, EveryScriptGivesTheExpectedScreenAfterEachStep) {
    const auto scripts = edit_scripts::readEditScripts(ZORVANE_EDIT_SCRIPTS);
    ASSERT_FALSE(scripts.empty());
    for (const edit_scripts::EditScript& script : scripts) {
        Editor editor;
        for (const edit_scripts::EditStep& step : script.steps) {
            SCOPED_TRACE(script.name + ", line " + std::to_string(step.line) + ": " + step.action);
            play(editor, step.action);
            for (const std::string& wrong :
                 edit_scripts::mismatches(step, edit_scripts::describe(editor.snapshot()))) {
                ADD_FAILURE() << wrong;
            }
        }
    }
}

} // namespace
} // namespace zorvane

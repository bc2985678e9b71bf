// The editor driven by a stream of player actions, one byte choosing each action and the next
// bytes its arguments. After every action the screen it gives must be one a player could have:
// 容错 within the rows, 并集出号 only over two rows, every state savable as a scheme that reads
// back the same, and an undo followed by a redo back where it was.

#include "conditions/condition_kinds.h"
#include "editing/editor.h"
#include "fuzz/invariants.h"
#include "scheme/scheme_file.h"

#include <cstdint>
#include <string>

using namespace zorvane;
using namespace zorvane::editing;

namespace {

using fuzz::check;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    int next(int below) { return at_ < size_ ? data_[at_++] % below : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A label a player can click: one the panel shows and enables (index 1-based, 0 when none).
template <class Labels> int shownLabel(const Labels& labels, Bytes& in) {
    const int index = 1 + in.next(static_cast<int>(labels.size()));
    const auto& label = labels[static_cast<std::size_t>(index - 1)];
    return label.shown && label.enabled ? index : 0;
}

void checkScreen(const Editor& editor) {
    const Snapshot s = editor.snapshot();
    const int rows = static_cast<int>(s.rows.size());
    check(s.toleranceMax == rows, "容错 reaches as far as the rows");
    check(0 <= s.toleranceLow && s.toleranceLow <= s.toleranceHigh && s.toleranceHigh <= rows,
          "容错 stays within 0 <= low <= high <= rows");
    check(!s.unionOfRetained.checked || rows >= 2, "并集出号 needs two rows");
    check(s.stars == editor.panel().stars, "the panel shows the star count of the rows");
    check(s.result != ResultState::Stale || !s.staleText.empty(), "a stale result says so");
    check((s.result == ResultState::None) == !s.resultShown || s.result == ResultState::Running,
          "numbers are on show exactly when there is a result");
    const Scheme scheme = editor.scheme();
    const std::string text = writeScheme(scheme);
    const SchemeReading again = readScheme(text, conditionKinds());
    check(again.ok(), "every state saves as a scheme that reads back", text);
    check(*again == scheme, "the scheme reads back the same", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Editor editor;
    Bytes in(data, size);
    int actions = 0;
    while (in.more() && ++actions <= 200) {
        // Labels are clicked only where a player can reach them: shown, in an area on show.
        const PanelModel& panel = editor.panel();
        switch (in.next(20)) {
        case 0:
            editor.apply(SetStars{2 + in.next(4)});
            break;
        case 1:
            editor.apply(ClickKind{1 + in.next(editor.panel().kindCount())});
            break;
        case 2: {
            const int label = shownLabel(panel.optionLabels, in);
            editor.apply(ClickOption{panel.optionAreaShown ? label : 0});
            break;
        }
        case 3: {
            const int label = shownLabel(panel.valueLabels, in);
            editor.apply(ClickValue{panel.valueAreaShown ? label : 0});
            break;
        }
        case 4: {
            const int label = shownLabel(panel.positionLabels, in);
            editor.apply(ClickPosition{panel.layout.positionHeight > 1 ? label : 0});
            break;
        }
        case 5:
            editor.apply(AddFromPanel{in.next(2) == 0});
            break;
        case 6:
            editor.apply(DeleteRow{in.next(8) - 1});
            break;
        case 7:
            editor.apply(MoveRow{in.next(8), in.next(8)});
            break;
        case 8:
            editor.apply(SetRetain{in.next(8), in.next(2) == 0});
            break;
        case 9:
            editor.apply(ClearRows{});
            break;
        case 10:
            editor.apply(SetUnion{in.next(2) == 0});
            break;
        case 11:
            editor.apply(SetComplement{in.next(2) == 0});
            break;
        case 12:
            editor.apply(SetGroup{in.next(2) == 0});
            break;
        case 13:
            editor.apply(SetToleranceLow{in.next(10) - 1});
            break;
        case 14:
            editor.apply(SetToleranceHigh{in.next(10) - 1});
            break;
        case 15: {
            const Scheme before = editor.scheme();
            const bool undone = editor.snapshot().canUndo;
            editor.apply(Undo{});
            if (undone) {
                editor.apply(Redo{});
                check(editor.scheme() == before, "undo then redo comes back");
            }
            break;
        }
        case 16: {
            const int label = shownLabel(panel.hitCountLabels, in);
            editor.apply(
                ClickHitCount{panel.hitFrame.shown && panel.hitFrame.width > 0 ? label : 0});
            break;
        }
        case 17:
            // Runs are kept to the smaller star counts, so that an input stays quick.
            if (editor.scheme().options.stars <= 3) {
                editor.apply(StartRun{});
                if (const auto job = editor.takeRunJob()) {
                    editor.apply(runJob(*job, conditionKinds()));
                    check(!editor.running(), "a run that came back is over");
                }
            }
            break;
        case 18:
            if (editor.scheme().options.stars <= 3) {
                editor.apply(StartDrawCheck{std::to_string(10000 + in.next(90000)), "后"});
                if (const auto job = editor.takeDrawCheckJob()) {
                    editor.apply(runJob(*job, conditionKinds()));
                }
            }
            break;
        default:
            editor.apply(AppendRow{{"大数", 501, in.next(2) == 0}});
            break;
        }
        checkScreen(editor);
    }
    return 0;
}

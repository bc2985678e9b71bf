#pragma once
// What a kind brings to the selector panel: its caption, its panel content, its condition-text
// builder, the heights of its areas, and hooks for click rules of its own. The panel model knows
// no kind, nor how many there are; the front ends hand it the kinds' panels.

#include <span>
#include <string>

namespace zorvane {

struct PanelModel;

// What a builder returns: a condition text and its kind code, or an empty text and the exact
// warning to show (the warning may be empty when nothing needs saying).
struct BuildResult {
    std::string text;
    int kindCode = 0;
    std::string warning;
    bool added() const { return !text.empty(); }
};

inline BuildResult buildWarning(std::string message) {
    return {{}, 0, std::move(message)};
}

struct KindPanel {
    const char* caption; // the kind label's caption
    void (*showContent)(PanelModel&);
    BuildResult (*build)(PanelModel&); // may change the panel (a build can unselect labels)
    int (*positionHeight)(int stars);
    int valueHeight;
    // While this kind is chosen: after value label `index` (1 ... 50) toggled, and after value
    // row `row` was cleared or inverted. Either may be null.
    void (*valueClicked)(PanelModel&, int index) = nullptr;
    void (*rowChanged)(PanelModel&, int row) = nullptr;
    // While this kind is chosen: after option label `index` (1 ... 22) was chosen. May be null.
    void (*optionClicked)(PanelModel&, int index) = nullptr;
};

// The kinds' panels, kind labels 1 ... N in order.
using KindPanels = std::span<const KindPanel>;

} // namespace zorvane

#pragma once
// What each kind brings to the selector panel: its panel content and its condition-text builder.

#include "panel/panel_model.h"

#include <array>
#include <string>

namespace zorvane {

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
};

// Kind labels 1 ... 10 in order.
const std::array<KindPanel, kKindLabels>& kindPanels();

} // namespace zorvane

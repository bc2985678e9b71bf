#pragma once
// The selector panel of the main window, without widgets: every selector label's caption, shown,
// selected and enabled state, the chosen kind, the star count, the value row counts, the hit-count
// frame and the heights of the three stacked areas. The window draws this model and forwards
// clicks to it; each kind's panel content, builder and hooks act on it. The kinds come from
// outside, as a list of KindPanel: one kind label each.

#include "panel/kind_panel.h"

#include <array>
#include <string>
#include <vector>

namespace zorvane {

struct SelectorLabel {
    std::string caption;
    bool shown = false;
    bool selected = false; // for kind labels: the chosen look
    bool enabled = true;   // only value labels are ever disabled
    // A second, smaller line under the caption (a value's share of all numbers); empty for none.
    std::string share = {};
};

// A row's clear ("清除") and invert ("反选") picture buttons are shown together.
struct RowButtons {
    bool shown = false;
};

struct HitCountFrame {
    bool shown = false;
    int width = 0; // 0, or 117 + 27k with k value rows holding a selection
    int top = 37;  // within the value area
};

// Tops and heights of the position row, the value area and the option area (window pixels
// within the upper area). The three always end at 279, where the command bar begins.
struct PanelLayout {
    int positionTop = 31;
    int positionHeight = 1;
    int valueTop = 31;
    int valueHeight = 150;
    int optionTop = 180;
    int optionHeight = 99;
};

constexpr int kRowLabels = 6;
constexpr int kValueLabels = 50;
constexpr int kValueRows = 5;
constexpr int kHitCountLabels = 6;
constexpr int kOptionLabels = 22;
constexpr int kPositionLabels = 5;

// The kind column: a 28-pixel pitch per kind label and a margin, in the room the panel gives it.
// More kinds than fit at that pitch close up to 21 pixels; beyond that the column scrolls.
constexpr int kKindColumnRoom = 285;
constexpr int kindLabelPitch(int kindLabels) {
    const int fitting = kindLabels > 0 ? (kKindColumnRoom - 5) / kindLabels : 28;
    return fitting >= 28 ? 28 : fitting >= 21 ? fitting : 21;
}
constexpr int kindColumnHeight(int kindLabels) {
    return 5 + kindLabelPitch(kindLabels) * kindLabels;
}

struct PanelModel {
    // All arrays are 0-based here; label i of the window (1-based tag) is element i - 1.
    std::vector<SelectorLabel> kindLabels; // one per kind handed in
    std::array<SelectorLabel, kRowLabels> rowLabels;
    std::array<RowButtons, kRowLabels> rowButtons;
    std::array<SelectorLabel, kValueLabels>
        valueLabels; // value row r (1-based) holds 10(r-1) ... 10r-1
    std::array<SelectorLabel, kHitCountLabels> hitCountLabels;
    std::array<SelectorLabel, kOptionLabels> optionLabels;
    std::array<SelectorLabel, kPositionLabels> positionLabels;

    int stars = 2;
    std::string chosenKind; // the chosen kind's caption
    // Selected values of value rows 2 and 3, for kinds whose two rows exclude each other.
    std::array<int, 2> rowSelectionCounts{};

    // How many value-label slots each shown value label covers (1, 2 or 5): wider captions such
    // as "2:2:1" take two, so a row shows 10 / span labels, the first of its ten.
    int valueLabelSpan = 1;

    bool weightBoxShown = false; // 选择框_计重
    bool weightChecked = false;
    HitCountFrame hitFrame;
    bool optionCaptionShown = true; // the caption "选项"
    // A caption in the option area, shown when not empty: why it offers nothing, or what a
    // kind's values mean; each panel starts without one.
    std::string note;
    bool valueAreaShown = true;
    bool optionAreaShown = true;
    PanelLayout layout;

    // The window as it is created: star count 2, the first kind chosen and its panel shown.
    // `kinds` (at least one) must outlive the model.
    explicit PanelModel(KindPanels kinds);

    // --- click rules (indexes are 1-based tags, as on the window) ---
    void clickKind(int index);
    // Rebuilds the chosen kind's panel for the new star count. Returns false (and changes
    // nothing) for a star count outside 2 ... 5; the caller then leaves the condition list alone,
    // otherwise it clears it.
    bool setStars(int stars);
    void clickValue(int index);
    void clickOption(int index);
    void clickPosition(int index);
    void clickHitCount(int index);
    void clearRow(int row);
    void invertRow(int row);

    // --- mechanism used by the kind panels ---
    // Shows the panel of kind label `index` (1 ... number of kinds) and lays out its areas.
    void dispatchPanel(int index);
    void applyLayout(int positionHeight, int valueHeight);
    // Position labels 1 ... stars shown and unselected, the others hidden.
    void resetPositions();
    // The hit-count frame's width and shown hit-count labels from the value rows in use.
    void applyHitFrameWidthRule();
    // Index (1-based) of the kind label in its chosen look, 0 when none.
    int chosenKindIndex() const;
    int kindCount() const { return static_cast<int>(kindLabels.size()); }
    // The kind whose caption is chosenKind, or null.
    const KindPanel* chosenPanel() const;

    // --- helpers for panel contents ---
    // Value row r (1 ... 5): its row label gets `caption` and is shown with its buttons, its
    // first `shownValues` labels are shown and the rest hidden; selection untouched.
    void showValueRow(int row, const std::string& caption, int shownValues = 10);
    void hideValueRow(int row);
    void unselectAllValues();
    // The layout of the kinds that take one row of values: no 计重 and no hit-count frame, both
    // areas shown, positions reset, value row 1 captioned "值" with the digits 0 ... 9 and usable,
    // the other rows hidden, every value unselected.
    void showSingleValueRow();
    // Option labels 1 ... N get these captions, shown and unselected; the rest hidden.
    template <class Captions> void setOptions(const Captions& captions) {
        std::size_t i = 0;
        for (const auto& c : captions) {
            if (i >= optionLabels.size()) {
                break;
            }
            optionLabels[i] = SelectorLabel{std::string(c), true, false, true};
            ++i;
        }
        for (; i < optionLabels.size(); ++i) {
            optionLabels[i].shown = false;
            optionLabels[i].selected = false;
        }
    }

private:
    // Runs the chosen kind's hook after a value row was cleared or inverted.
    void rowChanged(int row);

    KindPanels kinds_;
};

} // namespace zorvane

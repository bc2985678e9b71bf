/*
 * Implements the panel model's click rules and layout. The constructor creates every label, lays
 * out defaults, then shows the first kind's panel. Kind clicks and star changes go through
 * dispatchPanel: it clears the note, runs the kind's showContent, lays out the areas from the
 * kind's heights and leaves at most one option lit. Value toggles and row clears or inverts then
 * call the chosen kind's hooks, found by caption through chosenPanel. Indexes are 1-based tags;
 * out-of-range ones are ignored.
 */
#include "panel/panel_model.h"

namespace zorvane {

namespace {
constexpr int kAreasHeight = 250;

// Inclusive 1 ... size, matching the window's 1-based tags.
bool valid(int index, int size) {
    return index >= 1 && index <= size;
}
} // namespace

PanelModel::PanelModel(KindPanels kinds) : kinds_(kinds) {
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Every kind label is shown; only the first gets the chosen look.
        kindLabels.push_back(SelectorLabel{kinds[i].caption, true, i == 0, true});
    }
    for (int i = 0; i < kValueLabels; ++i) {
        // Value label i is captioned with its last digit (label 23 shows "3"); only the first 24
        // are shown.
        valueLabels[i] =
            SelectorLabel{std::string(1, static_cast<char>('0' + i % 10)), i < 24, false, true};
    }
    for (int i = 0; i < kPositionLabels; ++i) {
        positionLabels[i] = SelectorLabel{std::to_string(i + 1) + " 位", i < 3, false, true};
    }
    for (int i = 0; i < kHitCountLabels; ++i) {
        hitCountLabels[i] = SelectorLabel{std::to_string(i), true, false, true};
    }
    // The defaults are laid out first; the first kind's own heights apply once its content is
    // shown. Unlike dispatchPanel this path neither clears the note nor thins the options, and it
    // reads kinds[0], so at least one kind is needed.
    applyLayout(1, 150);
    chosenKind = kinds[0].caption;
    kinds[0].showContent(*this);
    applyLayout(kinds[0].positionHeight(stars), kinds[0].valueHeight);
}

void PanelModel::clickKind(int index) {
    if (!valid(index, kindCount())) {
        return;
    }
    for (auto& k : kindLabels) {
        k.selected = false;
    }
    kindLabels[static_cast<std::size_t>(index - 1)].selected = true;
    chosenKind = kindLabels[static_cast<std::size_t>(index - 1)].caption;
    // Reset before the panel runs, so a panel that hides the caption must hide it every time it is
    // shown.
    optionCaptionShown = true;
    dispatchPanel(index);
}

bool PanelModel::setStars(int newStars) {
    if (newStars < 2 || newStars > 5) {
        return false;
    }
    stars = newStars;
    const int chosen = chosenKindIndex();
    // With no kind label selected only the star count changes and no panel is rebuilt.
    if (chosen != 0) {
        dispatchPanel(chosen);
    }
    return true;
}

void PanelModel::dispatchPanel(int index) {
    if (!valid(index, kindCount())) {
        return;
    }
    const KindPanel& panel = kinds_[static_cast<std::size_t>(index - 1)];
    note.clear();
    panel.showContent(*this);
    applyLayout(panel.positionHeight(stars), panel.valueHeight);
    // The options are one exclusive group: a panel that keeps an earlier kind's choice beside
    // its own default must not show two. The first stays lit, as the builders read the first.
    bool lit = false;
    // If options 2 and 5 are both selected and shown, 2 stays lit and 5 is unlit; a selected but
    // hidden option is unlit as well.
    for (SelectorLabel& option : optionLabels) {
        option.selected = option.selected && option.shown && !lit;
        lit = lit || option.selected;
    }
}

// Each area starts one pixel above the end of the one before. With heights 37 and 150, valueTop is
// 67, optionTop 216 and optionHeight 63, ending at 279; the sum gives 279 for any pair of heights.
void PanelModel::applyLayout(int positionHeight, int valueHeight) {
    layout.positionTop = 31;
    layout.positionHeight = positionHeight;
    layout.valueTop = layout.positionTop + positionHeight - 1;
    layout.valueHeight = valueHeight;
    layout.optionTop = layout.valueTop + valueHeight - 1;
    layout.optionHeight = kAreasHeight - valueHeight - positionHeight;
}

int PanelModel::chosenKindIndex() const {
    for (int i = 0; i < kindCount(); ++i) {
        if (kindLabels[static_cast<std::size_t>(i)].selected) {
            return i + 1;
        }
    }
    return 0;
}

const KindPanel* PanelModel::chosenPanel() const {
    for (const KindPanel& kind : kinds_) {
        // Matched by caption string, so two kinds sharing a caption resolve to the first.
        if (chosenKind == kind.caption) {
            return &kind;
        }
    }
    return nullptr;
}

void PanelModel::clickValue(int index) {
    if (!valid(index, kValueLabels)) {
        return;
    }
    // Toggled before the hook runs, so the hook sees the new state.
    valueLabels[index - 1].selected = !valueLabels[index - 1].selected;
    if (const KindPanel* kind = chosenPanel(); kind != nullptr && kind->valueClicked != nullptr) {
        kind->valueClicked(*this, index);
    }
}

void PanelModel::clickOption(int index) {
    if (!valid(index, kOptionLabels)) {
        return;
    }
    // Exclusive: every option, shown or not, is unselected before the clicked one is lit.
    for (auto& o : optionLabels) {
        o.selected = false;
    }
    optionLabels[index - 1].selected = true;
}

void PanelModel::clickPosition(int index) {
    if (valid(index, kPositionLabels)) {
        positionLabels[index - 1].selected = !positionLabels[index - 1].selected;
    }
}

void PanelModel::clickHitCount(int index) {
    if (valid(index, kHitCountLabels)) {
        hitCountLabels[index - 1].selected = !hitCountLabels[index - 1].selected;
    }
}

void PanelModel::rowChanged(int row) {
    if (const KindPanel* kind = chosenPanel(); kind != nullptr && kind->rowChanged != nullptr) {
        kind->rowChanged(*this, row);
    }
}

void PanelModel::clearRow(int row) {
    // A row outside 1 ... 5 changes no label, yet the hook below still runs; clearing unselects
    // hidden labels too.
    if (valid(row, kValueRows)) {
        for (int i = 0; i < 10; ++i) {
            valueLabels[(row - 1) * 10 + i].selected = false;
        }
    }
    rowChanged(row);
}

void PanelModel::invertRow(int row) {
    if (valid(row, kValueRows)) {
        for (int i = 0; i < 10; ++i) {
            auto& label = valueLabels[(row - 1) * 10 + i];
            // Only shown labels flip, so values a panel hid keep their selection.
            label.selected =
                label.shown ? !label.selected : label.selected; // hidden stay as they are
        }
    }
    rowChanged(row);
}

void PanelModel::resetPositions() {
    for (int i = 0; i < kPositionLabels; ++i) {
        positionLabels[i].selected = false;
        positionLabels[i].shown = i < stars;
    }
}

void PanelModel::applyHitFrameWidthRule() {
    // k counts the value rows 1 ... min(stars, 5) holding at least one selection. With three stars
    // and selections in rows 1 and 3, k is 2, the width 171, and hit labels 0, 1 and 2 are shown;
    // with k = 0 the width is 0 and every hit label is hidden.
    int k = 0;
    for (int row = 1; row <= stars && row <= kValueRows; ++row) {
        for (int i = 0; i < 10; ++i) {
            if (valueLabels[(row - 1) * 10 + i].selected) {
                ++k;
                break;
            }
        }
    }
    hitFrame.width = k == 0 ? 0 : 117 + 27 * k;
    for (int i = 0; i < kHitCountLabels; ++i) {
        // Labels beyond the frame's right edge cannot be seen.
        hitCountLabels[i].shown = i <= k && k > 0;
    }
}

void PanelModel::showValueRow(int row, const std::string& caption, int shownValues) {
    if (!valid(row, kRowLabels)) {
        return;
    }
    rowLabels[row - 1].caption = caption;
    rowLabels[row - 1].shown = true;
    rowButtons[row - 1].shown = true;
    // Row 6 has a row label and buttons but no value labels.
    if (row <= kValueRows) {
        for (int i = 0; i < 10; ++i) {
            valueLabels[(row - 1) * 10 + i].shown = i < shownValues;
        }
    }
}

void PanelModel::hideValueRow(int row) {
    if (!valid(row, kRowLabels)) {
        return;
    }
    rowLabels[row - 1].shown = false;
    rowButtons[row - 1].shown = false;
    if (row <= kValueRows) {
        for (int i = 0; i < 10; ++i) {
            valueLabels[(row - 1) * 10 + i].shown = false;
        }
    }
}

void PanelModel::showSingleValueRow() {
    weightBoxShown = false;
    hitFrame.shown = false;
    valueAreaShown = true;
    optionAreaShown = true;
    resetPositions();
    showValueRow(1, "值");
    for (int i = 0; i < 10; ++i) {
        // Row 1's captions and enabled state are restored, since another kind's panel may have
        // changed them.
        valueLabels[i].caption = std::string(1, static_cast<char>('0' + i));
        valueLabels[i].enabled = true;
    }
    for (int row = 2; row <= kRowLabels; ++row) {
        hideValueRow(row);
    }
    unselectAllValues();
}

void PanelModel::unselectAllValues() {
    for (auto& v : valueLabels) {
        v.selected = false;
    }
}

} // namespace zorvane

/*
 * Keeps the check boxes of a star conversion: group boxes, whose captions and visibility follow
 * the groups the chosen conversion offers, and hit boxes captioned 中出1 onward. Each change to the
 * group boxes ends in updateHitBoxes, so the shown hit boxes are always hit boxes 1 to the number
 * of checked groups. The checked state is read back as a GroupChoice and a HitChoice bit set.
 */
#include "merge/conversion_options.h"

namespace zorvane::merge {

ConversionOptions::ConversionOptions() {
    for (int j = 1; j <= kHitBoxes; ++j) {
        boxes_[static_cast<std::size_t>(hitBoxIndex(j))].caption = "中出" + std::to_string(j);
    }
    // Called last, after the hit captions are set, so the group boxes and hit-box visibility start
    // out matching the default conversion.
    selectConversion(kDefaultConversion);
}

void ConversionOptions::selectConversion(Conversion c) {
    conversion_ = c;
    const std::span<const PositionGroup> groups = offeredGroups(c);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kGroupBoxes); ++i) {
        Box& box = boxes_[i];
        // Groups past kGroupBoxes get no box. A box left hidden is also unchecked, so
        // checkedGroups never counts a group the conversion does not offer.
        if (i < groups.size()) {
            box.caption = std::string(groups[i].caption);
            box.shown = true;
        } else {
            box.shown = false;
            box.checked = false;
        }
    }
    updateHitBoxes();
}

void ConversionOptions::click(int index) {
    if (index < 0 || index >= kBoxes) {
        return;
    }
    Box& box = boxes_[static_cast<std::size_t>(index)];
    if (!box.shown) {
        return;
    }
    // Clicking a hit box also runs updateHitBoxes, which leaves it as it is, since the checked
    // group count has not changed.
    box.checked = !box.checked;
    updateHitBoxes();
}

void ConversionOptions::selectAllGroups() {
    for (int i = 0; i < kGroupBoxes; ++i) {
        Box& box = boxes_[static_cast<std::size_t>(i)];
        // Only shown boxes end up checked; hidden ones are cleared.
        box.checked = box.shown;
    }
    updateHitBoxes();
}

void ConversionOptions::clearGroups() {
    for (int i = 0; i < kGroupBoxes; ++i) {
        boxes_[static_cast<std::size_t>(i)].checked = false;
    }
    updateHitBoxes();
}

// Hit boxes do not change the checked group count, so no updateHitBoxes call is needed here or in
// clearHits.
void ConversionOptions::selectAllHits() {
    for (int j = 1; j <= kHitBoxes; ++j) {
        Box& box = boxes_[static_cast<std::size_t>(hitBoxIndex(j))];
        box.checked = box.shown;
    }
}

void ConversionOptions::clearHits() {
    for (int j = 1; j <= kHitBoxes; ++j) {
        boxes_[static_cast<std::size_t>(hitBoxIndex(j))].checked = false;
    }
}

GroupChoice ConversionOptions::checkedGroups() const {
    GroupChoice choice;
    for (int i = 0; i < kGroupBoxes; ++i) {
        // Bit i is group box i.
        choice.set(static_cast<std::size_t>(i), boxes_[static_cast<std::size_t>(i)].checked);
    }
    return choice;
}

HitChoice ConversionOptions::checkedHits() const {
    HitChoice choice;
    for (int j = 1; j <= kHitBoxes; ++j) {
        // Bit j-1 is hit box j, whatever slot hitBoxIndex gives it.
        choice.set(static_cast<std::size_t>(j - 1),
                   boxes_[static_cast<std::size_t>(hitBoxIndex(j))].checked);
    }
    return choice;
}

void ConversionOptions::updateHitBoxes() {
    const int checkedGroupCount = static_cast<int>(checkedGroups().count());
    for (int j = kHitBoxes; j >= 1; --j) {
        Box& box = boxes_[static_cast<std::size_t>(hitBoxIndex(j))];
        // Example: with two groups checked, hit boxes 3 and up are hidden and unchecked. A hit box
        // 2 that was hidden shows up checked, while a hit box 1 that was already shown keeps its
        // state.
        if (j > checkedGroupCount) {
            box.shown = false;
            box.checked = false;
        } else if (!box.shown) {
            box.shown = true;
            box.checked = true;
        }
    }
}

} // namespace zorvane::merge

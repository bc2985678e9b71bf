#pragma once
// The check boxes of the conversion page: ten group boxes (the position groups of the chosen
// conversion) and ten hit boxes ("中出1" ... "中出10"), held as one array of twenty.
//
// Exactly the hit boxes 1 ... c are shown, c being the number of checked group boxes; a hit box
// that becomes shown starts checked, one that becomes hidden is unchecked.

#include "merge/star_conversion.h"

#include <array>
#include <string>

namespace zorvane::merge {

class ConversionOptions {
public:
    static constexpr int kGroupBoxes = kMaxGroups;
    static constexpr int kHitBoxes = kMaxHits;
    static constexpr int kBoxes = kGroupBoxes + kHitBoxes;

    struct Box {
        std::string caption;
        bool shown = false;
        bool checked = false;
    };

    // 三星转五星 chosen, its ten group boxes shown and unchecked, every hit box hidden.
    ConversionOptions();

    Conversion conversion() const { return conversion_; }
    // Box 0 ... 19: group box i + 1 for i < 10, hit box j at index 9 + j.
    const Box& box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    static constexpr int hitBoxIndex(int hits) { return kGroupBoxes + hits - 1; }

    // The conversion's groups caption boxes 1 ... k, which are shown with their checked state
    // kept; boxes k + 1 ... 10 are hidden and unchecked.
    void selectConversion(Conversion c);
    // A click on a shown box toggles it; a hidden box cannot be clicked.
    void click(int index);
    void selectAllGroups();
    void clearGroups();
    void selectAllHits();
    void clearHits();

    GroupChoice checkedGroups() const;
    HitChoice checkedHits() const;

private:
    void updateHitBoxes();

    Conversion conversion_ = kDefaultConversion;
    std::array<Box, kBoxes> boxes_;
};

} // namespace zorvane::merge

#pragma once
// The list of the condition kinds: one definition per kind label, in panel order. Adding a kind
// is writing its definition in its own folder and adding it here. Front ends hand the kinds'
// panels to the panel model and the kinds' reader (condition_kinds.h) to the engine.

#include "conditions/banker/banker_panel.h"
#include "conditions/figure/pattern_kind.h"
#include "conditions/figure/prime_kind.h"
#include "conditions/figure/route_kind.h"
#include "conditions/kind_definition.h"
#include "conditions/repeat/repeat_panel.h"
#include "conditions/value/big_small_odd_even_panel.h"
#include "conditions/value/sum_span_shape_panel.h"
#include "panel/kind_panel.h"

#include <array>
#include <span>

namespace zorvane {

inline constexpr std::array kKindList = {
    bankerKind,  positionalKind, repeatKind, consecutiveKind, bigSmallKind, oddEvenKind, sumKind,
    sumTailKind, spanKind,       shapeKind,  patternKind,     routeKind,    primeKind,
};

// The number of kind labels, and of everything sized by them.
inline constexpr int kKindLabels = static_cast<int>(kKindList.size());

// The definitions, kind labels 1 ... kKindLabels in order.
std::span<const KindDefinition* const> kindTable();

// Their panels in the same order: what front ends hand the panel model.
KindPanels kindPanels();

// The kind that writes a kind code, or nullptr when none does.
const KindDefinition* kindOf(int kindCode);

} // namespace zorvane

#pragma once
// The one table of the condition kinds: for each kind label its panel (caption, content,
// builder, heights) and the kind codes its builder writes, each with the reader that turns a
// condition text into its filter. Front ends hand this table to the panel model and the engine.

#include "engine/condition_reader.h"
#include "panel/kind_panel.h"

#include <array>
#include <span>

namespace zorvane {

// Reads one kind's condition text for a star count: its filter, or why it cannot be read.
using KindReader = ReadCondition (*)(const ConditionRecord& record, int stars);

struct KindCode {
    int code;
    KindReader read;
};

struct KindDescriptor {
    const KindPanel& panel;
    std::array<KindCode, 3> codes; // code 0 ends the list
};

// The kinds' panels, kind labels 1 ... 10 in order: what front ends hand the panel model.
const KindPanels& kindPanels();

// Kind labels 1 ... 10 in order.
std::span<const KindDescriptor> kindTable();

// The reader of a kind code, or nullptr when no kind writes it.
KindReader readerOf(int kindCode);

} // namespace zorvane

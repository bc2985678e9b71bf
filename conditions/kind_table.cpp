/*
 * Turns the compile-time list of kind-definition getters into a pointer table, built on first use.
 * From that table it derives the panels, the lookup from a kind code to its kind, and the list of
 * all codes. Every lookup walks the table in panel order.
 */
#include "conditions/kind_table.h"

#include <vector>

namespace zorvane {

std::span<const KindDefinition* const> kindTable() {
    // Each getter in kKindList is called once, and the address of the definition it returns is
    // stored.
    static const std::array<const KindDefinition*, kKindList.size()> table = [] {
        std::array<const KindDefinition*, kKindList.size()> kinds{};
        for (std::size_t i = 0; i < kKindList.size(); ++i) {
            kinds[i] = &kKindList[i]();
        }
        return kinds;
    }();
    return table;
}

KindPanels kindPanels() {
    static const std::vector<KindPanel> panels = [] {
        std::vector<KindPanel> out;
        // Panels are copied in table order, so panel i belongs to kind label i + 1.
        for (const KindDefinition* kind : kindTable()) {
            out.push_back(kind->panel);
        }
        return out;
    }();
    return panels;
}

const KindDefinition* kindOf(int kindCode) {
    for (const KindDefinition* kind : kindTable()) {
        // The first kind that writes the code is returned. Code 0 never matches, because writes
        // skips zero entries.
        if (kind->writes(kindCode)) {
            return kind;
        }
    }
    return nullptr;
}

bool isKnownKindCode(int code) {
    return kindOf(code) != nullptr;
}

std::vector<int> knownKindCodes() {
    std::vector<int> codes;
    for (const KindDefinition* kind : kindTable()) {
        for (int code : kind->codes) {
            // A zero entry ends a kind's list of up to three codes, so zeros are left out.
            if (code != 0) {
                codes.push_back(code);
            }
        }
    }
    return codes;
}

} // namespace zorvane

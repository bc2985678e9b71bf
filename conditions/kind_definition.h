#pragma once
// What one condition kind is, in one place: its kind label on the panel (caption, panel content,
// builder, area heights, click hooks), the kind codes its builder writes, its options at each star
// count (the one table the panel shows and the filter reads), and how a row of its codes is read
// into a filter. The kinds' list (kind_table.h) holds one definition per kind label.

#include "conditions/kind_reading.h"
#include "engine/condition_reader.h"
#include "engine/condition_record.h"
#include "engine/star_set.h"
#include "panel/kind_panel.h"
#include "panel/panel_model.h"

#include <array>
#include <span>
#include <string_view>

namespace zorvane {

// The option captions of a kind at a star count, in panel order. An empty caption leaves its
// label hidden, making a gap. A condition text writes a caption without its spaces.
using OptionCaptions = std::span<const std::string_view>;

// The numbers of an option text read: the option as written (its caption without spaces), the
// position digits ("13") and the values ("057", or "10;11" for sums).
using OptionFilter = StarSet (*)(int stars, std::string_view option, std::string_view positions,
                                 std::string_view values);

struct KindDefinition;

// Reads a row of one of the kind's codes for a star count (2 ... 5): its filter, or why not.
using KindReader = ReadCondition (*)(const KindDefinition& kind, const ConditionRecord& record,
                                     int stars);

struct KindDefinition {
    KindPanel panel;
    std::array<int, 3> codes{}; // the kind codes its builder writes; 0 ends the list
    OptionCaptions (*options)(int stars) = nullptr;
    KindReader read = nullptr;
    // Kinds written as OPTION [" 位置 =" ...] [" 值 =" ...] read with readOptionKind, which hands
    // what it read to this filter; kinds with texts of their own bind their filter in `read`.
    OptionFilter filter = nullptr;
    // How its values are written at a star count; null: single digits joined by ",".
    ValueRule (*values)(int stars) = nullptr;

    bool writes(int code) const {
        for (int c : codes) {
            if (c != 0 && c == code) {
                return true;
            }
        }
        return false;
    }
};

// The reader of the kinds written as option, positions and values: the option must be one the
// kind offers at the star count, positions 1 ... stars, values as the kind's value rule says.
ReadCondition readOptionKind(const KindDefinition& kind, const ConditionRecord& record, int stars);

// Area heights shared by the kinds: the position row closed (1) or open (37) at a star count.
int positionRowClosed(int stars);
int positionRowOpen(int stars);
int positionRowOpenFromThreeStars(int stars);
int positionRowOpenFromFourStars(int stars);

// An option table's captions, for kinds whose table entries carry more than the caption.
template <class Entry, std::size_t N>
constexpr std::array<std::string_view, N> captionsOf(const std::array<Entry, N>& entries) {
    std::array<std::string_view, N> captions{};
    for (std::size_t i = 0; i < N; ++i) {
        captions[i] = entries[i].caption;
    }
    return captions;
}

// Whether `written` is `caption` as a condition text writes it: the caption without its spaces.
constexpr bool writtenAs(std::string_view written, std::string_view caption) {
    std::size_t at = 0;
    for (char c : caption) {
        if (c == ' ') {
            continue;
        }
        if (at >= written.size() || written[at] != c) {
            return false;
        }
        ++at;
    }
    return !caption.empty() && at == written.size();
}

} // namespace zorvane

#include "conditions/kind_table.h"

#include "conditions/banker/banker_panel.h"
#include "conditions/kind_codes.h"
#include "conditions/repeat/repeat_panel.h"
#include "conditions/value/big_small_odd_even_panel.h"
#include "conditions/value/sum_span_shape_panel.h"

namespace zorvane {

std::span<const KindDescriptor> kindTable() {
    const auto& panels = kindPanels();
    static const std::array<KindDescriptor, kKindLabels> table = {{
        {panels[0],
         {{{kind::kBankerPaired, readBankerCondition},
           {kind::kBankerCounted, readBankerCondition},
           {kind::kBankerAlone, readBankerCondition}}}},
        {panels[1],
         {{{kind::kPositionCompound, readPositionalCondition},
           {kind::kPositionHits, readPositionalCondition}}}},
        {panels[2], {{{kind::kRepeat, readRepeatCondition}}}},
        {panels[3], {{{kind::kConsecutive, readConsecutiveCondition}}}},
        {panels[4], {{{kind::kBigSmall, readBigSmallCondition}}}},
        {panels[5], {{{kind::kOddEven, readOddEvenCondition}}}},
        {panels[6], {{{kind::kSum, readSumCondition}}}},
        {panels[7], {{{kind::kSumTail, readSumTailCondition}}}},
        {panels[8], {{{kind::kSpan, readSpanCondition}}}},
        {panels[9], {{{kind::kShape, readShapeCondition}}}},
    }};
    return table;
}

KindReader readerOf(int kindCode) {
    for (const KindDescriptor& kind : kindTable()) {
        for (const KindCode& code : kind.codes) {
            if (code.code != 0 && code.code == kindCode) {
                return code.read;
            }
        }
    }
    return nullptr;
}

bool isKnownKindCode(int code) {
    return readerOf(code) != nullptr;
}

} // namespace zorvane

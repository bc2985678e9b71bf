/*
 * Tells whether a kind code is one of the thirteen codes listed.
 */
#include "engine/condition_record.h"

#include <algorithm>
#include <array>

namespace zorvane {

bool isKnownKindCode(int code) {
    static constexpr std::array<int, 13> kCodes = {
        kind::kBankerPaired, kind::kBankerCounted, kind::kBankerAlone, kind::kPositionCompound,
        kind::kPositionHits, kind::kRepeat,        kind::kConsecutive, kind::kBigSmall,
        kind::kOddEven,      kind::kSum,           kind::kSumTail,     kind::kSpan,
        kind::kShape};
    // Linear search; any code outside the table is unknown.
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}

} // namespace zorvane

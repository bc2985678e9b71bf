#include "conditions/banker/banker_filters.h"

#include "conditions/banker/digit_set.h"
#include "engine/number_enumeration.h"

#include <array>
#include <bit>

namespace zorvane {

namespace {

// The compared value of the digit pair (a, b), a the left digit.
template <BankerAlgorithm A> inline int pairValue(int a, int b) {
    if constexpr (A == BankerAlgorithm::PairSum) {
        const int s = a + b;
        return s >= 10 ? s - 10 : s;
    } else if constexpr (A == BankerAlgorithm::PairDifference) {
        const int s = a - b;
        return s < 0 ? s + 10 : s;
    } else {
        return a > b ? a - b : b - a;
    }
}

// A value per slot, looked up by the slot's digits: by the digit d for "开奖号", by 10a + b for a
// pair of digits a, b. Made once per call, it leaves one table look-up per slot in the loop.
using SlotTable = std::array<unsigned, 100>;

template <BankerAlgorithm A, class F> SlotTable slotTable(F&& valueOf) {
    SlotTable t{};
    if constexpr (A == BankerAlgorithm::Draw) {
        for (int v = 0; v < 10; ++v) {
            t[v] = valueOf(v);
        }
    } else {
        for (int a = 0; a < 10; ++a) {
            for (int b = 0; b < 10; ++b) {
                t[a * 10 + b] = valueOf(pairValue<A>(a, b));
            }
        }
    }
    return t;
}

// The table entries of every slot of the number, added up (or OR-ed when `Or`).
template <int Stars, BankerAlgorithm A, bool Or>
inline unsigned combineSlots(const Digits& d, const SlotTable& t) {
    unsigned acc = 0;
    const auto combine = [&acc](unsigned x) {
        if constexpr (Or) {
            acc |= x;
        } else {
            acc += x;
        }
    };
    if constexpr (A == BankerAlgorithm::Draw) {
        for (int i = 0; i < Stars; ++i) {
            combine(t[d[i]]);
        }
    } else {
        for (int i = 0; i < Stars - 1; ++i) {
            for (int j = i + 1; j < Stars; ++j) {
                combine(t[d[i] * 10 + d[j]]);
            }
        }
    }
    return acc;
}

unsigned bit(unsigned set, int v) {
    return (set >> v) & 1u;
}

template <int Stars, BankerAlgorithm A> StarSet paired(unsigned banker, unsigned partner) {
    if constexpr (Stars == 2 && A != BankerAlgorithm::Draw) {
        // One compared value only: it is the banker, one of the two digits the partner.
        return filterNumbers(Stars, [banker, partner](const Digits& d) {
            return bit(banker, pairValue<A>(d[0], d[1])) != 0 &&
                   (bit(partner, d[0]) | bit(partner, d[1])) != 0;
        });
    } else {
        // Per slot: in the banker set (bits 0-3), in the partner set (bits 4-7), in both (8-11);
        // at most ten slots, so the sums never carry into the next field.
        const SlotTable t = slotTable<A>([banker, partner](int v) {
            return bit(banker, v) | bit(partner, v) << 4 | (bit(banker, v) & bit(partner, v)) << 8;
        });
        return filterNumbers(Stars, [&t](const Digits& d) {
            const unsigned sum = combineSlots<Stars, A, false>(d, t);
            const unsigned inBanker = sum & 15u;
            const unsigned inPartner = (sum >> 4) & 15u;
            const unsigned inBoth = sum >> 8;
            // Two different slots exist unless the only banker slot is also the only partner slot.
            return inBanker > 0 && inPartner > 0 &&
                   !(inBanker == 1 && inPartner == 1 && inBoth == 1);
        });
    }
}

// Hit counts run from 0 to the number of slots: at most 10 (five stars, pair values).
constexpr int kMaxSlots = 10;

template <int Stars, BankerAlgorithm A>
StarSet counted(unsigned banker, const std::array<bool, kMaxSlots + 1>& accepted, bool weighted) {
    if (weighted) {
        const SlotTable t = slotTable<A>([banker](int v) { return bit(banker, v); });
        return filterNumbers(Stars, [&t, &accepted](const Digits& d) {
            return accepted[combineSlots<Stars, A, false>(d, t)];
        });
    }
    // The banker digits found, as a set of bits; whether a set is accepted is looked up.
    const SlotTable t = slotTable<A>([banker](int v) { return (1u << v) & banker; });
    std::array<bool, 1024> acceptedSet{};
    for (unsigned set = 0; set < acceptedSet.size(); ++set) {
        acceptedSet[set] = accepted[std::popcount(set)];
    }
    return filterNumbers(Stars, [&t, &acceptedSet](const Digits& d) {
        return acceptedSet[combineSlots<Stars, A, true>(d, t)];
    });
}

template <int Stars, BankerAlgorithm A> StarSet alone(unsigned banker) {
    const SlotTable t = slotTable<A>([banker](int v) { return bit(banker, v); });
    return filterNumbers(Stars,
                         [&t](const Digits& d) { return combineSlots<Stars, A, true>(d, t) != 0; });
}

// Runs `run.template operator()<Stars, A>()` for the star count and algorithm; one instance per
// star count and algorithm, so every loop bound and pair value is known at compile time.
template <int Stars, class Run> StarSet withAlgorithm(BankerAlgorithm algorithm, Run&& run) {
    switch (algorithm) {
    case BankerAlgorithm::Draw:
        return run.template operator()<Stars, BankerAlgorithm::Draw>();
    case BankerAlgorithm::PairSum:
        return run.template operator()<Stars, BankerAlgorithm::PairSum>();
    case BankerAlgorithm::PairDifference:
        return run.template operator()<Stars, BankerAlgorithm::PairDifference>();
    case BankerAlgorithm::PairSpan:
        return run.template operator()<Stars, BankerAlgorithm::PairSpan>();
    }
    return {};
}

template <class Run> StarSet dispatch(int stars, BankerAlgorithm algorithm, Run&& run) {
    switch (stars) {
    case 2:
        return withAlgorithm<2>(algorithm, run);
    case 3:
        return withAlgorithm<3>(algorithm, run);
    case 4:
        return withAlgorithm<4>(algorithm, run);
    case 5:
        return withAlgorithm<5>(algorithm, run);
    default:
        return {};
    }
}

} // namespace

std::optional<BankerAlgorithm> bankerAlgorithmOf(std::string_view caption) {
    if (caption == "开奖号") {
        return BankerAlgorithm::Draw;
    }
    if (caption == "两码合") {
        return BankerAlgorithm::PairSum;
    }
    if (caption == "两码差") {
        return BankerAlgorithm::PairDifference;
    }
    if (caption == "两码跨") {
        return BankerAlgorithm::PairSpan;
    }
    return std::nullopt;
}

StarSet pairedBankerFilter(int stars, BankerAlgorithm algorithm, std::string_view banker,
                           std::string_view partner) {
    const unsigned m = digitBits(banker);
    const unsigned s = digitBits(partner);
    return dispatch(stars, algorithm,
                    [m, s]<int Stars, BankerAlgorithm A>() { return paired<Stars, A>(m, s); });
}

StarSet countedBankerFilter(int stars, BankerAlgorithm algorithm, std::string_view banker,
                            std::string_view counts, bool weighted) {
    const unsigned m = digitBits(banker);
    std::array<bool, kMaxSlots + 1> accepted{};
    for (int h = 0; h <= kMaxSlots; ++h) {
        accepted[h] = counts.find(std::to_string(h)) != std::string_view::npos;
    }
    return dispatch(stars, algorithm, [m, &accepted, weighted]<int Stars, BankerAlgorithm A>() {
        return counted<Stars, A>(m, accepted, weighted);
    });
}

StarSet bankerFilter(int stars, BankerAlgorithm algorithm, std::string_view banker) {
    const unsigned m = digitBits(banker);
    return dispatch(stars, algorithm,
                    [m]<int Stars, BankerAlgorithm A>() { return alone<Stars, A>(m); });
}

} // namespace zorvane

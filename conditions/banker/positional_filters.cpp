/*
 * Turns kind-201 and kind-202 condition texts into number sets. The compound bet reads one digit
 * set per position and lays every matching number directly as bits, with no number tested: a
 * 100-bit pattern for the last two places is copied under each allowed prefix. The hit test is
 * parsed once into per-row tables of 100 entries, indexed by the row's digit pair.
 * positionalFilter hands that prepared test to filterStarsInChunks.
 */
#include "conditions/banker/positional_filters.h"

#include "conditions/banker/digit_set.h"
#include "engine/chunked_filter.h"
#include "engine/number_enumeration.h"

#include <bit>
#include <span>

namespace zorvane {

namespace {

// Calls field(text) for each piece of `text` cut at every ",", empty pieces included, and
// returns how many there were.
template <class Field> int forEachField(std::string_view text, Field&& field) {
    int count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // The last piece runs to the end of the text, so an empty text still gives one empty piece
        // and the count is never below 1.
        field(count,
              text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        ++count;
        if (comma == std::string_view::npos) {
            return count;
        }
        start = comma + 1;
    }
}

// Rows to pairs (0-based positions), per star count 2 ... 5.
constexpr std::array<std::array<std::array<int, 2>, 5>, 4> kRowPairs = {{
    {{{0, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}}},
    {{{0, 1}, {0, 2}, {1, 2}, {0, 0}, {0, 0}}},
    {{{0, 3}, {1, 2}, {1, 3}, {2, 3}, {0, 0}}},
    {{{1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}},
}};

// The value a row compares with its field, for the digits a, b of its pair (a, a for plain).
int comparedValue(PositionVariant variant, int a, int b) {
    // Worked values for a = 3, b = 8: sum (3 + 8) % 10 = 1, difference (3 - 8 + 10) % 10 = 5, span
    // 5; adding 10 keeps the difference in 0 ... 9.
    switch (variant) {
    case PositionVariant::PairSum:
        return (a + b) % 10;
    case PositionVariant::PairDifference:
        return (a - b + 10) % 10;
    case PositionVariant::PairSpan:
        return a > b ? a - b : b - a;
    case PositionVariant::Plain:
        break;
    }
    return a;
}

// Every number whose digit at place k lies in `places[k]`: the last two places as one pattern
// of 100 bits, laid at every allowed prefix. A full 复式 row is a few thousand steps, not a test
// of every number.
StarSet numbersOfDigitProduct(int stars, const std::array<unsigned, kMaxStars>& places) {
    StarSet out(stars);
    const std::span<StarSet::Word> words = out.words();
    // Bits 0 ... 99 of the pattern: low holds 0 ... 63, high 64 ... 99.
    StarSet::Word low = 0;
    StarSet::Word high = 0;
    for (int tens = 0; tens < 10; ++tens) {
        for (int units = 0; units < 10; ++units) {
            if (((places[stars - 2] >> tens) & 1u) != 0 &&
                ((places[stars - 1] >> units) & 1u) != 0) {
                // Laid at prefix * 100, each bit index is the number's decimal value: with 3
                // stars, prefix 5 and bit 47 stand for 547.
                const int bit = tens * 10 + units;
                (bit < 64 ? low : high) |= StarSet::Word{1} << (bit % 64);
            }
        }
    }
    // An empty set for either of the last two places admits no number, so nothing is laid.
    if (low == 0 && high == 0) {
        return out;
    }
    const auto lay = [&](int prefix) {
        const std::size_t base = static_cast<std::size_t>(prefix) * 100;
        const std::size_t w = base / StarSet::kWordBits;
        // For 64-bit words and prefix 1, base 100 gives word 1 at shift 36: low's bits 0 ... 27 go
        // to word 1, the rest go to word 2 with high's low bits, and high's top 8 bits spill into
        // word 3.
        const unsigned shift = base % StarSet::kWordBits;
        words[w] |= low << shift;
        // With no shift, low >> 64 would be undefined, and the 36 bits of high fit whole in the
        // next word.
        if (shift == 0) {
            words[w + 1] |= high;
            return;
        }
        words[w + 1] |= (low >> (64 - shift)) | (high << shift);
        if (const StarSet::Word spill = high >> (64 - shift); spill != 0) {
            words[w + 2] |= spill;
        }
    };
    // The prefixes (places 0 ... stars-3) in an odometer over their allowed digits.
    const int prefixPlaces = stars - 2;
    std::array<int, kMaxStars> digit{};
    for (int k = 0; k < prefixPlaces; ++k) {
        // An empty prefix place admits no number; otherwise each place starts at its lowest
        // allowed digit.
        if (places[k] == 0) {
            return out;
        }
        digit[k] = std::countr_zero(places[k]);
    }
    // For 2 stars there are no prefix places: prefix 0 is laid once and the carry loop ends at
    // once.
    for (;;) {
        int prefix = 0;
        for (int k = 0; k < prefixPlaces; ++k) {
            prefix = prefix * 10 + digit[k];
        }
        lay(prefix);
        int k = prefixPlaces - 1;
        for (; k >= 0; --k) {
            // (2u << d) - 1 masks digits 0 ... d, so for allowed {1, 4, 7} and d = 4 the next
            // digit is 7; with none left the place resets and carries left.
            const unsigned above = places[k] & ~((2u << digit[k]) - 1);
            if (above != 0) {
                digit[k] = std::countr_zero(above);
                break;
            }
            digit[k] = std::countr_zero(places[k]);
        }
        if (k < 0) {
            return out;
        }
    }
}

} // namespace

StarSet compoundFilter(int stars, std::string_view fieldText) {
    if (!isValidStarCount(stars)) {
        return {};
    }
    // A full-width comma "，" separates fields like ",".
    std::string text;
    text.reserve(fieldText.size());
    const std::string_view wide = "，";
    for (std::size_t i = 0; i < fieldText.size();) {
        // digitBits ignores the multi-byte full-width comma, so left unconverted it would merge
        // two fields into one.
        if (fieldText.substr(i, wide.size()) == wide) {
            text.push_back(',');
            i += wide.size();
        } else {
            text.push_back(fieldText[i]);
            ++i;
        }
    }
    std::array<unsigned, kMaxStars> fields{};
    // Pieces past kMaxStars are counted but not stored, so an overlong text still fails the count
    // check. Example: 3 stars and "12,3,45" keep 134, 135, 234 and 235.
    const int count = forEachField(text, [&](int k, std::string_view field) {
        if (k < kMaxStars) {
            fields[k] = digitBits(field);
        }
    });
    if (count != stars) {
        return {};
    }
    return numbersOfDigitProduct(stars, fields);
}

PositionVariant positionVariantOf(std::string_view word) {
    if (word == "两码合") {
        return PositionVariant::PairSum;
    }
    if (word == "两码差") {
        return PositionVariant::PairDifference;
    }
    if (word == "两码跨") {
        return PositionVariant::PairSpan;
    }
    return PositionVariant::Plain;
}

std::array<int, 2> rowPair(int stars, int row) {
    // Rows outside the star count, or an invalid star count, give {0, 0}; kRowPairs is indexed
    // from kMinStars.
    if (!isValidStarCount(stars) || row < 0 || row >= stars) {
        return {0, 0};
    }
    return kRowPairs[stars - kMinStars][row];
}

std::optional<PositionalHitTest> PositionalHitTest::parse(int stars, std::string_view filterText,
                                                          PositionVariant variant) {
    if (!isValidStarCount(stars)) {
        return std::nullopt;
    }
    std::string_view text = filterText;
    if (!text.empty() && text.back() == '=') {
        text.remove_suffix(1); // a trailing "=" gives no empty last piece
    }
    // Exactly one "=" must remain: "12,3=" loses its only "=" above and is refused here, as is
    // "1=2=3".
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || text.find('=', equals + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    PositionalHitTest test;
    test.stars_ = stars;
    std::array<unsigned, kMaxStars> rowDigits{};
    // Fields past the star count have no digit or pair to compare and are left out; missing
    // fields are empty rows, which never hit.
    forEachField(text.substr(0, equals), [&](int k, std::string_view field) {
        if (k < stars) {
            rowDigits[k] = digitBits(field);
        }
    });
    const std::string_view counts = text.substr(equals + 1);
    // A count is accepted when its digit character occurs anywhere in the counts, so "12" accepts
    // one or two hitting rows; other characters are ignored.
    for (int h = 0; h < static_cast<int>(test.acceptedHits_.size()); ++h) {
        test.acceptedHits_[h] = counts.find(static_cast<char>('0' + h)) != std::string_view::npos;
    }
    for (int k = 0; k < stars; ++k) {
        test.rowPositions_[k] =
            variant == PositionVariant::Plain ? std::array<int, 2>{k, k} : rowPair(stars, k);
        for (int a = 0; a < 10; ++a) {
            for (int b = 0; b < 10; ++b) {
                // The entry is 1 where the compared value of digits a, b is in the row's field; an
                // empty field leaves all 100 entries 0.
                test.rowHits_[k][a * 10 + b] =
                    static_cast<unsigned char>((rowDigits[k] >> comparedValue(variant, a, b)) & 1u);
            }
        }
    }
    return test;
}

template <int Stars> bool PositionalHitTest::test(std::string_view number) const {
    if (number.size() != static_cast<std::size_t>(Stars)) {
        return false;
    }
    std::array<int, Stars> d{};
    unsigned bad = 0;
    for (int k = 0; k < Stars; ++k) {
        d[k] = static_cast<unsigned char>(number[k]) - '0';
        bad |= static_cast<unsigned>(d[k]) > 9u ? 1u : 0u;
    }
    if (bad != 0) {
        return false;
    }
    int hits = 0;
    for (int k = 0; k < Stars; ++k) {
        hits += rowHits_[k][d[rowPositions_[k][0]] * 10 + d[rowPositions_[k][1]]];
    }
    return acceptedHits_[hits];
}

bool PositionalHitTest::operator()(std::string_view number) const {
    switch (stars_) {
    case 2:
        return test<2>(number);
    case 3:
        return test<3>(number);
    case 4:
        return test<4>(number);
    case 5:
        return test<5>(number);
    default:
        return false;
    }
}

bool PositionalHitTest::operator()(const Digits& d) const {
    // No length or range check here: the digits must already be 0 ... 9 for the star count, as the
    // table index needs.
    int hits = 0;
    for (int k = 0; k < stars_; ++k) {
        hits += rowHits_[k][d[rowPositions_[k][0]] * 10 + d[rowPositions_[k][1]]];
    }
    return acceptedHits_[hits];
}

StarSet positionalFilter(int stars, std::string_view filterText, PositionVariant variant) {
    const std::optional<PositionalHitTest> test =
        PositionalHitTest::parse(stars, filterText, variant);
    // An unreadable filter text gives the empty set of the star count.
    if (!test) {
        return StarSet(stars);
    }
    return filterStarsInChunks(stars, *test);
}

} // namespace zorvane

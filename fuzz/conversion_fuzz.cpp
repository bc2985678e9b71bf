// Star conversion of a typed list A. The first byte picks the conversion, the next two the
// checked group boxes, the next two the checked hit boxes; the rest is box A.

#include "fuzz/invariants.h"
#include "merge/list_reading.h"
#include "merge/star_conversion.h"

#include <cstdint>

using namespace zorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) {
        return 0;
    }
    const auto conversion = static_cast<merge::Conversion>(data[0] % merge::kConversionCount);
    const merge::GroupChoice groups(static_cast<unsigned>(data[1] | (data[2] << 8)));
    const merge::HitChoice hits(static_cast<unsigned>(data[3] | (data[4] << 8)));
    merge::TypedList a;
    a.read(std::string_view(reinterpret_cast<const char*>(data) + 5, size - 5));

    const merge::ConversionItem& item = merge::conversionItem(conversion);
    const std::optional<std::string> result =
        merge::convertList(conversion, a.numbers(), a.stars(), groups, hits);
    if (!result) {
        fuzz::check(a.stars() != item.sourceStars, "only a list of other stars is refused");
        return 0;
    }
    fuzz::check(a.stars() == item.sourceStars, "a list of other stars is refused");
    const std::vector<std::string_view> numbers = fuzz::ascendingRecords(*result, item.targetStars);
    fuzz::checkCaption(*result, item.targetStars, numbers.size());
    if (a.invalid() == a.count() || groups.none() || hits.none()) {
        fuzz::check(numbers.empty(), "no number, group or hit count gives nothing", *result);
    }
    return 0;
}

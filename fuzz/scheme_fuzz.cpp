// The scheme reader: any text is either refused with a reason or read into a scheme that, written
// and read again, is the same scheme and is written the same way.

#include "conditions/condition_kinds.h"
#include "fuzz/invariants.h"
#include "scheme/scheme_file.h"

#include <cstdint>
#include <string_view>

using namespace zorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SchemeReading first = readScheme(text, conditionKinds());
    if (!first) {
        fuzz::check(!first.reason().empty(), "a refused scheme says why");
        return 0;
    }
    const std::string written = writeScheme(*first);
    const SchemeReading again = readScheme(written, conditionKinds());
    fuzz::check(again.ok(), "a written scheme reads back", again.reason());
    fuzz::check(*again == *first, "read, write, read gives the same scheme", written);
    fuzz::check(writeScheme(*again) == written, "a scheme is written the same way twice", written);
    return 0;
}

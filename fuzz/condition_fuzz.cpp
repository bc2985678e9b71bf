// One condition row read by its kind and, when readable, evaluated. The first byte picks the kind
// code, the second the star count, the third whether the row retains; the rest is the condition
// text. Whatever the text, it is either refused with a reason or gives a set of the star count,
// whose list is whole records, ascending.

#include "conditions/condition_kinds.h"
#include "engine/condition_record.h"
#include "engine/number_list.h"
#include "engine/star_set.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace zorvane;

namespace {

// Every kind code of the kind table, in its order, and one code no kind has: a kind added to the
// table is fuzzed with no change here. The first byte picks by position in this list.
const std::vector<int>& kindCodes() {
    static const std::vector<int> codes = [] {
        std::vector<int> all = knownKindCodes();
        all.push_back(0); // 0 ends a kind's list of codes, so no kind writes it
        return all;
    }();
    return codes;
}

void check(bool holds, const char* what, std::string_view list) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s [%.*s]\n", what,
                     static_cast<int>(std::min<std::size_t>(list.size(), 200)), list.data());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const int kindCode = kindCodes()[data[0] % kindCodes().size()];
    const int stars = kMinStars + data[1] % (kMaxStars - kMinStars + 1);
    const bool retain = (data[2] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);

    const ReadCondition read = readCondition(ConditionRecord{text, kindCode, retain}, stars);
    if (!read.readable()) {
        check(!read.error.empty(), "a refusal says why", text);
        return 0;
    }
    const StarSet selected = read.filter();
    check(selected.stars() == stars, "the set is of the star count", text);
    const std::string list = numberList(selected);
    check(list.size() == selected.size() * (static_cast<std::size_t>(stars) + 1),
          "the list holds every number of the set", list);

    const std::size_t width = static_cast<std::size_t>(stars) + 1;
    check(list.size() % width == 0, "the list is whole records", list);
    std::string_view previous;
    for (std::size_t at = 0; at < list.size(); at += width) {
        const std::string_view number = std::string_view(list).substr(at, stars);
        check(list[at + width - 1] == ' ', "each record ends with one space", list);
        for (char c : number) {
            check(c >= '0' && c <= '9', "a record holds digits only", list);
        }
        check(previous.empty() || previous < number, "the list is ascending without repeats", list);
        previous = number;
    }
    const std::size_t numbers = list.size() / width;
    check(numbers == 0 || countCaption(count(list, stars)) == std::to_string(numbers) + "注",
          "the count caption is the count", list);
    return 0;
}

// The draw importer on any bytes: after one byte that picks the options, the input is either
// refused whole with a reason, or every record is read or refused with one, in order, and what is
// read is a well-formed entry. The preview agrees with the reading on whether the bytes can be
// read at all.

#include "draws/draw_import.h"
#include "fuzz/invariants.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

using namespace zorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    draws::ImportOptions options;
    options.encoding = static_cast<draws::Encoding>(data[0] % 3);
    options.padZeros = (data[0] & 4) != 0;
    options.issueRequired = (data[0] & 8) != 0;
    options.alsoDigits = (data[0] & 16) != 0 ? 3 : 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const auto preview = draws::previewImport(bytes, options);
    const auto reading = draws::readImport(bytes, options);
    if (!preview) {
        fuzz::check(!reading, "what the preview refuses is not read", bytes);
        fuzz::check(!preview.reason().empty(), "a refusal says why", bytes);
        return 0;
    }
    fuzz::check(preview->rows.size() <= 20 && preview->rows.size() == preview->rowLines.size(),
                "the preview shows at most 20 rows, each with its line", bytes);
    if (!reading) {
        fuzz::check(!preview->uncertainty.empty() && reading.reason() == preview->uncertainty,
                    "only an uncertain guess refuses what the preview shows", bytes);
        return 0;
    }
    fuzz::check(reading->draws.size() + reading->refused.size() + reading->skipped <=
                    reading->lines,
                "each line is read, refused or skipped once", bytes);
    std::size_t previous = 0;
    for (const draws::ReadLine& read : reading->draws) {
        fuzz::check(read.line > previous && read.line <= reading->lines,
                    "draws keep their order and lines", bytes);
        previous = read.line;
        const std::string& number = read.entry.number;
        fuzz::check(number.size() == 5 || (options.alsoDigits == 3 && number.size() == 3),
                    "a draw has five digits, or the other length asked for", number);
        fuzz::check(
            std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }),
            "a draw is digits", number);
        fuzz::check(read.entry.issue.empty()
                        ? !options.issueRequired
                        : draws::normalizedIssue(read.entry.issue) == read.entry.issue,
                    "an issue is well-formed, and there when required", read.entry.issue);
        fuzz::check(read.entry.date.empty() || draws::isDate(read.entry.date),
                    "a date is a real date", read.entry.date);
    }
    previous = 0;
    for (const draws::RefusedLine& refused : reading->refused) {
        fuzz::check(refused.line > previous && !refused.reason.empty(),
                    "refused lines keep their order and say why", bytes);
        previous = refused.line;
    }
    return 0;
}

#pragma once
// A file's reading made by hand, for the draw book's tests.

#include "draws/draw_import.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace zorvane::draws::test {

// `entries` as the draws of a file, one a line from line 1.
inline ImportReading readingOf(std::vector<DrawEntry> entries) {
    ImportReading reading;
    std::size_t line = 0;
    for (DrawEntry& e : entries) {
        reading.draws.push_back({++line, std::move(e), {}});
    }
    return reading;
}

} // namespace zorvane::draws::test

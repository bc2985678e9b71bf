#pragma once
// The three cuts with which condition texts are taken apart. Markers are compared exactly.

#include <string>
#include <string_view>

namespace zorvane {

// The text strictly between the first `left` and the first `right` that starts at or after the
// end of that `left`; empty when either is missing.
std::string_view between(std::string_view text, std::string_view left, std::string_view right);

// The text after the last `marker`; empty when it does not occur.
std::string_view afterLast(std::string_view text, std::string_view marker);

// The text before the first `marker`; empty when it does not occur.
std::string_view beforeFirst(std::string_view text, std::string_view marker);

bool contains(std::string_view text, std::string_view marker);

// `text` with every occurrence of `what` removed.
std::string removeAll(std::string_view text, std::string_view what);

} // namespace zorvane

/*
 * Cuts condition texts with exact string_view searches. The views returned point into the caller's
 * text and stay valid only while that text does. When a marker is missing the result is empty, and
 * removeAll builds a new string.
 */
#include "conditions/text_cutting.h"

namespace zorvane {

std::string_view between(std::string_view text, std::string_view left, std::string_view right) {
    const std::size_t l = text.find(left);
    if (l == std::string_view::npos) {
        return {};
    }
    const std::size_t start = l + left.size();
    // The search for `right` begins after `left`, so for "a=b=c" with "=" on both sides the result
    // is "b".
    const std::size_t r = text.find(right, start);
    if (r == std::string_view::npos) {
        return {};
    }
    return text.substr(start, r - start);
}

std::string_view afterLast(std::string_view text, std::string_view marker) {
    const std::size_t at = text.rfind(marker);
    if (at == std::string_view::npos) {
        return {};
    }
    return text.substr(at + marker.size());
}

std::string_view beforeFirst(std::string_view text, std::string_view marker) {
    const std::size_t at = text.find(marker);
    if (at == std::string_view::npos) {
        return {};
    }
    return text.substr(0, at);
}

bool contains(std::string_view text, std::string_view marker) {
    return text.find(marker) != std::string_view::npos;
}

std::string removeAll(std::string_view text, std::string_view what) {
    std::string out;
    out.reserve(text.size());
    // An empty `what` would be found at `start` on every search and never advance, so the text is
    // returned as it is.
    if (what.empty()) {
        out.assign(text);
        return out;
    }
    std::size_t start = 0;
    // Each search resumes after the previous match, so matches never overlap: removing "aa" from
    // "aaa" leaves "a".
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, start)) {
        out.append(text.substr(start, at - start));
        start = at + what.size();
    }
    out.append(text.substr(start));
    return out;
}

} // namespace zorvane

/*
 * Splits a number list at single spaces into views of the caller's list, without copying.
 */
#include "conditions/banker/chunked_filter.h"

namespace zorvane {

std::vector<std::string_view> splitNumbers(std::string_view list) {
    std::vector<std::string_view> numbers;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t space = list.find(' ', start);
        if (space == std::string_view::npos) {
            numbers.push_back(list.substr(start));
            break;
        }
        numbers.push_back(list.substr(start, space - start));
        // A trailing space moves start to the end and ends the loop without an empty piece.
        start = space + 1;
    }
    return numbers;
}

} // namespace zorvane

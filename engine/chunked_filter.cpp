#include "engine/chunked_filter.h"

#include <algorithm>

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
        start = space + 1;
    }
    return numbers;
}

NumberIndex::NumberIndex(std::string_view list) : list_(list) {
    // Fixed-width records: the list is a whole number of records, each record ends in a space,
    // and there is no other space, so cutting at every space gives exactly the records' numbers.
    const std::size_t firstSpace = list.find(' ');
    if (firstSpace != std::string_view::npos && firstSpace > 0) {
        const std::size_t width = firstSpace + 1;
        const std::size_t records = list.size() / width;
        bool fixed = list.size() % width == 0 &&
                     static_cast<std::size_t>(std::count(list.begin(), list.end(), ' ')) == records;
        for (std::size_t i = 0; fixed && i < records; ++i) {
            fixed = list[i * width + firstSpace] == ' ';
        }
        if (fixed) {
            width_ = width;
            count_ = records;
            return;
        }
    }
    pieces_ = splitNumbers(list);
    count_ = pieces_.size();
}

std::size_t NumberIndex::bytes(std::size_t begin, std::size_t end) const {
    if (width_ != 0) {
        return (end - begin) * width_;
    }
    std::size_t total = 0;
    for (std::size_t i = begin; i < end; ++i) {
        total += pieces_[i].size() + 1;
    }
    return total;
}

} // namespace zorvane

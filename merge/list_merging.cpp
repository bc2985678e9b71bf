/*
 * Names the four merges and runs one on the normalized texts of A and B, once their star counts
 * agree.
 */
#include "merge/list_merging.h"

#include "engine/number_list.h"

namespace zorvane::merge {

std::string_view mergeCaption(MergeOperation op) {
    switch (op) {
    case MergeOperation::Intersection:
        return "交集";
    case MergeOperation::Union:
        return "并集";
    case MergeOperation::AMinusB:
        return "A排除B";
    case MergeOperation::BMinusA:
        return "B排除A";
    }
    // Reached only for a value outside the four enumerators, and gives an empty caption.
    return {};
}

std::optional<std::string> mergeLists(MergeOperation op, const TypedList& a, const TypedList& b) {
    // A box that has never held a piece has star count 0, so it merges only with another such box.
    if (a.stars() != b.stars()) {
        return std::nullopt;
    }
    std::string result;
    switch (op) {
    case MergeOperation::Intersection:
        intersection(a.text(), b.text(), result);
        break;
    case MergeOperation::Union:
        result = unionOf(a.text(), b.text());
        break;
    case MergeOperation::AMinusB:
        difference(a.text(), b.text(), result);
        break;
    case MergeOperation::BMinusA:
        difference(b.text(), a.text(), result);
        break;
    }
    return result;
}

} // namespace zorvane::merge

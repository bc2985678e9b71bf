#pragma once
// The four merges of the merge tool's lists A and B.

#include "merge/list_reading.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorvane::merge {

// Shown when A and B hold numbers of different star counts.
inline constexpr std::string_view kStarCountMismatchMessage =
    "两组号码星数不一致，不能进行合并操作！";

enum class MergeOperation { Intersection, Union, AMinusB, BMinusA };

// The button caption: "交集", "并集", "A排除B", "B排除A".
std::string_view mergeCaption(MergeOperation op);

// The result list of `op` on A and B, or nothing when their star counts differ. An operation with
// nothing to work on gives the empty list.
std::optional<std::string> mergeLists(MergeOperation op, const TypedList& a, const TypedList& b);

} // namespace zorvane::merge

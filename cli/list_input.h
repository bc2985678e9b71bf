#pragma once
// The lists of numbers merge and convert read, as the merge tool reads its boxes.

#include "cli/command.h"
#include "merge/list_reading.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cli {

// Reads each file into a box's list. Pieces that are not numbers of the list's star count are
// left out of the `action` (合并, 转换), as in the window; a warning names them. Throws
// CommandError for a file that cannot be read.
// Reads one file into a box's list, warning as readLists() does.
merge::TypedList readOneList(const std::string& file, const CommandStreams& io,
                             std::string_view action);

std::vector<merge::TypedList> readLists(const std::vector<std::string>& files,
                                        const CommandStreams& io, std::string_view action);

} // namespace zorvane::cli

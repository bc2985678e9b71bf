#pragma once
// A scheme's result as a list of numbers, generated as 组号 would generate it: for a list box
// filled from a scheme (the merge tool's 计数) in the window and the page alike.

#include "files/result.h"
#include "scheme/scheme_file.h"

#include <string>
#include <string_view>

namespace zorvane::editing {

// The result text of the scheme `scheme`, or why it cannot be had: the scheme refused (naming
// the line), settings that do not fit its rows, or a row the run cannot read.
files::Result<std::string> schemeList(const Scheme& scheme);

// The same for a scheme's text, and for a scheme file (read under the files' reading rule).
files::Result<std::string> schemeListOfText(std::string_view text);
files::Result<std::string> schemeListOfFile(const std::string& path);

} // namespace zorvane::editing

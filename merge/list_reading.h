#pragma once
// Reading a list typed or pasted into one of the merge tool's boxes.
//
// Every run of separators (space, full-width space "　", tab, CR, LF, ",", "，", ";", "；")
// separates once; separators at the start and at the end are dropped. What remains are the
// pieces; the normalized list is the pieces, each followed by one space. Texts are UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvane::merge {

struct ListReading {
    std::string normalized; // the pieces, each followed by one space
    int count = 0;          // how many pieces
    int firstLength = 0;    // length in bytes of the first piece, 0 when there is none
};

// One pass over `typed`; the output is sized once from the input.
ListReading readList(std::string_view typed);

// A box's list as the operations see it: its normalized text and its star count. The star count
// is the length of the first piece and is kept while the box holds no piece (0 until the box
// first holds one).
class TypedList {
public:
    void read(std::string_view typed) { apply(readList(typed)); }
    // Takes a reading made elsewhere (for instance on a worker thread).
    void apply(ListReading reading);

    const std::string& text() const { return text_; }
    int count() const { return count_; }
    int stars() const { return stars_; }

private:
    std::string text_;
    int count_ = 0;
    int stars_ = 0;
};

// The result area's 复制, 导出 and 清空 act only when the result box's first item (the text
// before its first space) is 1 to 5 characters long.
bool resultActionsAllowed(std::string_view resultText);

} // namespace zorvane::merge

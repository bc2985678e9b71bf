#pragma once
// Reading a list typed or pasted into one of the merge tool's boxes.
//
// Every run of separators (space, full-width space "　", tab, CR, LF, ",", "，", ";", "；")
// separates once; separators at the start and at the end are dropped. What remains are the
// pieces; the normalized list is the pieces, each followed by one space. Texts are UTF-8.
// Full-width digits "０" ... "９" are read as the digits 0 ... 9, and a byte order mark where a
// piece would start is skipped.
//
// The star count of a list is the length of its first piece. A piece that is not a number of
// that star count (another length, or other characters than digits) is invalid: it stays in
// the list and in its count, the set operations pass it over, and the reading notes it so that
// it can be reported.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::merge {

// How many invalid pieces a reading keeps as examples.
inline constexpr std::size_t kInvalidPiecesKept = 50;

struct ListReading {
    std::string normalized; // the pieces, each followed by one space
    int count = 0;          // how many pieces
    int firstLength = 0;    // length in bytes of the first piece, 0 when there is none
    int invalid = 0;        // how many pieces are not numbers of the list's star count
    std::vector<std::string> invalidPieces; // the first kInvalidPiecesKept of them, in order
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
    int invalid() const { return invalid_; }
    // The list without its invalid pieces: the text itself when there are none.
    std::string numbers() const;
    const std::vector<std::string>& invalidPieces() const { return invalidPieces_; }

private:
    std::string text_;
    int count_ = 0;
    int stars_ = 0;
    int invalid_ = 0;
    std::vector<std::string> invalidPieces_;
};

// A box's count caption, of the valid numbers among `count` pieces: "4注", or "3注（另有1个无效）"
// when `invalid` of them are not numbers of the box's star count.
std::string boxCountCaption(int count, int invalid);

// The first `limit` invalid pieces of `list`, separated by spaces, with "…" after them when
// there are more; the empty text when there are none.
std::string invalidPiecesText(const TypedList& list, std::size_t limit);

// What a list leaves out, said alike by the window, the page and the command line: "A组 中有 3 个
// 不是 5 位数字的号码，不参与合并：第1期 …" (`where` names the list, `action` what the pieces
// take no part in); empty when every piece is read.
std::string unreadPiecesMessage(const TypedList& list, std::string_view where,
                                std::string_view action, std::size_t shown = 5);

// The result area's 复制, 导出 and 清空 act only when the result box's first item (the text
// before its first space) is 1 to 5 characters long.
bool resultActionsAllowed(std::string_view resultText);

} // namespace zorvane::merge

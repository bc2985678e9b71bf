#pragma once
// The merge tool's 计数 (出现次数): 2 to 20 list boxes, MIN and MAX, and the result with its two
// other views. The window and the page both draw this state and forward the user's actions; the
// command line counts files with the same rules (merge/list_counting.h).
//
// Boxes are named A组, B组, … in order; removing a box renames those after it. MIN and MAX follow
// the number of boxes until the user sets them (0 sets a bound back to following). A count is
// refused with a message when the boxes' star counts differ or MIN and MAX do not fit; a result
// on show stays, marked stale, once a box, MIN or MAX changes, until the next count.

#include "merge/list_counting.h"
#include "merge/list_reading.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvane::merge {

inline constexpr std::string_view kCountCaption = "计数";
inline constexpr std::string_view kStaleCountNote = "列表或出现次数已改变，请重新计数";

class CountingTool {
public:
    CountingTool(); // kFewestCountedLists empty boxes

    // --- The boxes.
    int lists() const { return static_cast<int>(lists_.size()); }
    bool canAddList() const { return lists() < kMostCountedLists; }
    bool canRemoveList() const { return lists() > kFewestCountedLists; }
    // Appends an empty box; nothing when there are kMostCountedLists already.
    void addList();
    // Removes box `index` (0-based); nothing when only kFewestCountedLists are left.
    void removeList(int index);
    // Box `index` now holds `typed`; or a reading of it made elsewhere (off the window's thread).
    void setList(int index, std::string_view typed);
    void applyReading(int index, ListReading reading);
    // A box's text has changed and is still to be read: a result on show is stale at once.
    void listEdited() { changed(); }

    const TypedList& list(int index) const { return lists_[static_cast<std::size_t>(index)]; }
    // "A组" … "T组".
    static std::string listName(int index);
    // The box's count caption, "4注" or "3注（另有1个无效）".
    std::string countCaption(int index) const;

    // --- MIN and MAX: 0 follows the number of boxes.
    void setFewest(int fewest);
    void setMost(int most);
    int fewestChosen() const { return fewest_; }
    int mostChosen() const { return most_; }
    int fewest() const { return fewest_ == 0 ? lists() : fewest_; }
    int most() const { return most_ == 0 ? lists() : most_; }

    // What stops a count now, or the empty text.
    std::string problem() const;

    // --- Counting and the result.
    // Counts the boxes as they stand. False, with problem() unchanged and the result on show
    // left as it was, when a count cannot be made.
    bool count();
    bool hasResult() const { return hasResult_; }
    bool stale() const { return hasResult_ && stale_; }
    // Empty unless stale.
    std::string_view staleNote() const { return stale() ? kStaleCountNote : std::string_view(); }
    // The result, as a number list, and its count caption ("12注").
    const std::string& resultText() const { return result_; }
    std::string resultCaption() const;
    // Every number held by some box, most held first (merge/list_counting.h).
    const std::string& countsView() const { return countsView_; }
    const std::vector<VoteBar>& histogram() const { return histogram_; }
    // What the boxes left out, one line a box, in the merge tool's words.
    const std::string& unreadNote() const { return unread_; }
    // The result box was emptied.
    void clearResult();

private:
    void changed() { stale_ = true; }
    std::vector<std::string> names() const;

    std::vector<TypedList> lists_;
    int fewest_ = 0;
    int most_ = 0;
    bool hasResult_ = false;
    bool stale_ = false;
    std::string result_;
    int resultCount_ = 0;
    std::string countsView_;
    std::vector<VoteBar> histogram_;
    std::string unread_;
};

} // namespace zorvane::merge

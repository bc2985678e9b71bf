/*
 * Keeps the 计数 tool's boxes, MIN, MAX and the last result, and builds that result with the
 * list_counting functions. Every change to a box or a bound goes through changed(), which only
 * sets the stale flag, so a result on show stays until count() replaces it or clearResult()
 * empties it. count() first asks problem(), then makes one tally of the boxes under their A组, B组…
 * names and derives the result text, the by-count view, the histogram and the unread note from it.
 */
#include "merge/counting_tool.h"

#include "engine/number_list.h"

#include <utility>

namespace zorvane::merge {

// Starts with exactly kFewestCountedLists empty boxes, the floor that removeList keeps.
CountingTool::CountingTool() : lists_(static_cast<std::size_t>(kFewestCountedLists)) {}

void CountingTool::addList() {
    if (canAddList()) {
        lists_.emplace_back();
        changed();
    }
}

void CountingTool::removeList(int index) {
    if (canRemoveList() && index >= 0 && index < lists()) {
        lists_.erase(lists_.begin() + index);
        changed();
    }
}

void CountingTool::setList(int index, std::string_view typed) {
    applyReading(index, readList(typed));
}

void CountingTool::applyReading(int index, ListReading reading) {
    if (index >= 0 && index < lists()) {
        lists_[static_cast<std::size_t>(index)].apply(std::move(reading));
        changed();
    }
}

// Index 0 gives "A组" and index 2 gives "C组".
std::string CountingTool::listName(int index) {
    return std::string(1, static_cast<char>('A' + index)) + "组";
}

std::string CountingTool::countCaption(int index) const {
    const TypedList& l = list(index);
    return boxCountCaption(l.count(), l.invalid());
}

void CountingTool::setFewest(int fewest) {
    if (fewest != fewest_) {
        fewest_ = fewest;
        changed();
    }
}

void CountingTool::setMost(int most) {
    if (most != most_) {
        most_ = most;
        changed();
    }
}

std::vector<std::string> CountingTool::names() const {
    std::vector<std::string> out;
    out.reserve(lists_.size());
    for (int i = 0; i < lists(); ++i) {
        out.push_back(listName(i));
    }
    return out;
}

std::string CountingTool::problem() const {
    // The star-count refusal comes first. MIN and MAX are then checked with 0 already resolved to
    // the number of boxes, so with 3 boxes and both bounds at 0 the range is 3 to 3.
    if (std::string p = starCountProblem(lists_, names()); !p.empty()) {
        return p;
    }
    return voteRangeProblem(fewest(), most(), lists());
}

bool CountingTool::count() {
    if (!problem().empty()) {
        return false;
    }
    const TallyReading reading = tallyLists(lists_, names());
    if (!reading.tally) {
        return false;
    }
    const ListTally& tally = *reading.tally;
    result_ = countedList(tally, fewest(), most());
    resultCount_ = zorvane::count(result_, tally.stars);
    countsView_ = votesByCount(tally);
    histogram_ = voteHistogram(tally);
    // Rebuilt on each count, with one line for each box that has unread pieces.
    unread_.clear();
    for (int i = 0; i < lists(); ++i) {
        if (const std::string m = unreadPiecesMessage(list(i), listName(i), "计数"); !m.empty()) {
            unread_ += (unread_.empty() ? "" : "\n") + m;
        }
    }
    hasResult_ = true;
    stale_ = false;
    return true;
}

std::string CountingTool::resultCaption() const {
    return zorvane::countCaption(resultCount_);
}

void CountingTool::clearResult() {
    hasResult_ = false;
    stale_ = false;
    result_.clear();
    resultCount_ = 0;
    countsView_.clear();
    histogram_.clear();
    unread_.clear();
}

} // namespace zorvane::merge

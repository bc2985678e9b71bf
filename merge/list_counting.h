#pragma once
// 出现次数: how many of several lists hold each number.
//
// Each list is read as the merge tool reads a box (merge/list_reading.h). A number counts once
// per list, however often that list repeats it; pieces that are not numbers of the list's star
// count take no part. Every list that holds a piece must be of one star count, 2 to 5; a list
// with no piece at all counts as a list that holds no number.
//
// The result is every number held by at least MIN and at most MAX of the lists, ascending.

#include "merge/list_reading.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::merge {

// How many lists the window and the page count, and how many the command line reads.
inline constexpr int kFewestCountedLists = 2;
inline constexpr int kMostCountedLists = 20;
inline constexpr int kMostCountedFiles = 100;

// How many lists hold each number of one star count.
struct ListTally {
    int stars = 0; // 0 when no list holds a piece
    int lists = 0;
    // Indexed by number, 10^stars entries (none when stars is 0); at most kMostCountedFiles.
    std::vector<std::uint8_t> votes;
};

// A tally, or why the lists cannot be counted.
struct TallyReading {
    std::optional<ListTally> tally;
    std::string problem;
};

// Why the lists cannot be counted together, naming the list at fault by `names` (one per list),
// or the empty text when they can: a list of a star count outside 2 to 5, or of another star
// count than the first list that holds a piece.
std::string starCountProblem(std::span<const TypedList> lists, std::span<const std::string> names);

// Counts lists one at a time, so that a caller need not hold them all: one pass over each, no
// allocation per number.
class ListCounter {
public:
    // Counts `list`, named `name` in a refusal. Returns why it cannot be counted with the lists
    // before it (what starCountProblem refuses, or more lists than kMostCountedFiles), and then
    // leaves the tally as it was; the empty text when it is counted.
    std::string add(const TypedList& list, const std::string& name);
    const ListTally& tally() const { return tally_; }

private:
    ListTally tally_;
    std::string firstName_; // of the first list that holds a piece
    // The last list (1-based) that counted each number: a repeat inside a list counts once.
    std::vector<std::uint8_t> lastList_;
};

// Counts the lists with a ListCounter; the first refusal stops it.
TallyReading tallyLists(std::span<const TypedList> lists, std::span<const std::string> names);

// Why `lists` lists cannot be counted when at most `most` are allowed, or the empty text.
std::string listNumberProblem(int lists, int most);

// Why MIN and MAX do not fit `lists` lists (1 <= MIN <= MAX <= lists), or the empty text.
std::string voteRangeProblem(int fewest, int most, int lists);

// The numbers held by at least `fewest` and at most `most` lists, ascending, as a number list.
std::string countedList(const ListTally& tally, int fewest, int most);

// Every number held by some list, one a line, "NUMBER<TAB>COUNT\n", ascending by number.
std::string votesByNumber(const ListTally& tally);

// The same lines, the most held first; numbers held by as many lists ascending.
std::string votesByCount(const ListTally& tally);

// How many numbers are held by exactly k lists, for k = 1 ... tally.lists.
struct VoteBar {
    int votes = 0;
    int numbers = 0;
    std::string caption; // "3 个列表：12 个号码"
};
std::vector<VoteBar> voteHistogram(const ListTally& tally);

} // namespace zorvane::merge

// The merge tool's reading of two boxes, its four merges and 计数 of the two. The input is box A,
// a NUL byte and box B (all of it box A when there is no NUL).

#include "fuzz/invariants.h"
#include "merge/list_counting.h"
#include "merge/list_merging.h"
#include "merge/list_reading.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace zorvane;

namespace {

// The numbers of a box: its pieces of the box's star count made of digits only.
std::set<std::string_view> numbersOf(const merge::TypedList& box) {
    // A set, so a number a box repeats is held once. Its views point into box.text(), which must
    // outlive the set.
    std::set<std::string_view> numbers;
    const std::string& text = box.text();
    std::size_t at = 0;
    while (at < text.size()) {
        // Every piece, the last one too, must be followed by a space; a missing one aborts.
        const std::size_t end = text.find(' ', at);
        fuzz::check(end != std::string::npos, "every piece of a box ends with a space", text);
        const std::string_view piece(text.data() + at, end - at);
        fuzz::check(!piece.empty(), "a box holds no empty piece", text);
        // Example: a three-star box reading "123 12a 45 123 " gives {"123"}, because "12a" has a
        // letter, "45" is too short and the repeat is held once.
        if (static_cast<int>(piece.size()) == box.stars() &&
            std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            numbers.insert(piece);
        }
        at = end + 1;
    }
    return numbers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // With no NUL, cut is npos, so substr(0, cut) takes the whole input and box B is empty.
    const std::size_t cut = input.find('\0');
    merge::TypedList a;
    merge::TypedList b;
    a.read(input.substr(0, cut));
    // Only the first NUL is the cut; any later NUL stays in box B's text.
    b.read(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1));

    for (const merge::TypedList* box : {&a, &b}) {
        // Calling numbersOf runs its piece checks on each box.
        const std::set<std::string_view> numbers = numbersOf(*box);
        fuzz::check(box->invalid() >= 0 && box->invalid() <= box->count(),
                    "invalid pieces are some of the pieces");
        fuzz::check(box->numbers().size() <= box->text().size(), "numbers() only drops pieces");
        // Reading the kept numbers again finds no invalid piece.
        fuzz::check(merge::readList(box->numbers()).invalid == 0 || box->numbers().empty(),
                    "numbers() keeps no invalid piece", box->numbers());
        (void)numbers;
    }

    const std::set<std::string_view> inA = numbersOf(a);
    const std::set<std::string_view> inB = numbersOf(b);
    using merge::MergeOperation;
    for (MergeOperation op : {MergeOperation::Intersection, MergeOperation::Union,
                              MergeOperation::AMinusB, MergeOperation::BMinusA}) {
        // A refused merge gives no string; this is allowed only when the two star counts differ.
        const std::optional<std::string> result = merge::mergeLists(op, a, b);
        if (!result) {
            fuzz::check(a.stars() != b.stars(), "only different star counts are refused");
            continue;
        }
        // A merge that succeeded had equal star counts, so A's count is the result's.
        const int stars = a.stars();
        std::set<std::string_view> expected;
        std::vector<std::string_view> got;
        switch (op) {
        case MergeOperation::Intersection:
            std::set_intersection(inA.begin(), inA.end(), inB.begin(), inB.end(),
                                  std::inserter(expected, expected.end()));
            got = fuzz::ascendingRecords(*result, stars);
            break;
        case MergeOperation::Union:
            if (a.count() > 0) { // the union of an empty first list is the empty list
                std::set_union(inA.begin(), inA.end(), inB.begin(), inB.end(),
                               std::inserter(expected, expected.end()));
            }
            got = fuzz::ascendingRecords(*result, stars);
            break;
        case MergeOperation::AMinusB:
        case MergeOperation::BMinusA: {
            // first is the list whose numbers are kept, second the one they are removed by.
            const auto& first = op == MergeOperation::AMinusB ? inA : inB;
            const auto& second = op == MergeOperation::AMinusB ? inB : inA;
            std::set_difference(first.begin(), first.end(), second.begin(), second.end(),
                                std::inserter(expected, expected.end()));
            // Differences are checked as whole records but not for ascending order; repeats are
            // caught below.
            got = fuzz::records(*result, stars); // in the first list's order
            break;
        }
        }
        const std::set<std::string_view> gotSet(got.begin(), got.end());
        // Comparing the set's size with the list's catches a number written twice, which records()
        // alone lets through.
        fuzz::check(gotSet.size() == got.size(), "no number twice", *result);
        fuzz::check(gotSet == expected, "the merge holds exactly the right numbers", *result);
        fuzz::checkCaption(*result, stars, got.size());
        // The result, read as a list, holds exactly its own records and no invalid piece.
        const merge::ListReading reread = merge::readList(*result);
        fuzz::check(reread.count == static_cast<int>(got.size()) && reread.invalid == 0,
                    "the result reads back as its own numbers", *result);
    }

    // 计数: each number held by as many boxes as hold it, once however often a box repeats it.
    const std::vector<merge::TypedList> boxes = {a, b};
    const std::vector<std::string> names = {"A组", "B组"};
    const merge::TallyReading tally = merge::tallyLists(boxes, names);
    if (!tally.tally) {
        fuzz::check(!tally.problem.empty(), "a refused count says why");
        // The refusal text must be exactly the star-count problem of the two boxes, so no other
        // cause refuses a count.
        fuzz::check(merge::starCountProblem(boxes, names) == tally.problem,
                    "a count is refused only for its star counts", tally.problem);
        return 0;
    }
    std::string expected;
    std::set<std::string_view> held = inA;
    held.insert(inB.begin(), inB.end());
    // The expected text has one line per number, in ascending order, then a tab and how many boxes
    // hold it. Example: A "12 12 34 " and B "34 " give "12\t1\n34\t2\n".
    for (const std::string_view number : held) {
        expected += std::string(number) + "\t" +
                    std::to_string(static_cast<int>(inA.count(number) + inB.count(number))) + "\n";
    }
    fuzz::check(merge::votesByNumber(*tally.tally) == expected, "计数 counts each box once",
                expected);
    return 0;
}

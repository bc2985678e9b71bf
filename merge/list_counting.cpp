/*
 * Tallies how many lists hold each number of one star count, then turns the tally into the result
 * list and two views. starCountProblem and ListCounter::add share joinProblem, so the pre-check
 * and the tally refuse the same lists. ListCounter keeps one vote per possible number and the last
 * list that voted for it; both arrays are sized when the first list holding a piece fixes the star
 * count. countedList, votesByNumber, votesByCount and voteHistogram only read a finished
 * ListTally.
 */
#include "merge/list_counting.h"

#include "engine/number_list.h"

#include <algorithm>
#include <cstddef>

namespace zorvane::merge {

namespace {

// The star count a list takes part with: none while it holds no piece.
std::optional<int> listStars(const TypedList& list) {
    if (list.count() == 0) {
        return std::nullopt;
    }
    return list.stars();
}

// Calls `visit(int number)` for each piece of `text` that is a number of `stars` digits.
template <class Visit> void forEachNumber(std::string_view text, int stars, Visit&& visit) {
    std::size_t at = 0;
    while (at < text.size()) {
        // find returns npos for the last piece, and min turns that into the text's end; at then
        // steps past the space that closes each piece.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        // Pieces of another length are skipped without parsing, and a non-digit stops the parse
        // and drops the piece.
        if (static_cast<int>(end - at) == stars) {
            int number = 0;
            bool digits = true;
            for (std::size_t i = at; i < end && digits; ++i) {
                digits = text[i] >= '0' && text[i] <= '9';
                number = number * 10 + (text[i] - '0');
            }
            if (digits) {
                visit(number);
            }
        }
        at = end + 1;
    }
}

void appendVoteLine(std::string& out, int number, int stars, int votes) {
    appendNumber(out, number, stars);
    // The last character appendNumber wrote becomes the tab, giving NUMBER<TAB>COUNT; 37 votes
    // then append '3' and '7'.
    out.back() = '\t';
    // At most kMostCountedFiles: three digits, written without a string of their own.
    if (votes >= 100) {
        out.push_back(static_cast<char>('0' + votes / 100));
    }
    if (votes >= 10) {
        out.push_back(static_cast<char>('0' + votes / 10 % 10));
    }
    out.push_back(static_cast<char>('0' + votes % 10));
    out.push_back('\n');
}

// Why a list of `stars` cannot join lists of `first` stars (0 while none holds a piece).
std::string joinProblem(int stars, const std::string& name, int first,
                        const std::string& firstName) {
    if (!isValidStarCount(stars)) {
        return name + " 的第一个号码有 " + std::to_string(stars) +
               " 位，不是 2 到 5 星的号码，不能计数！";
    }
    // first is 0 while no earlier list held a piece, so for the first such list only its own star
    // count is checked.
    if (first != 0 && stars != first) {
        return name + " 是 " + std::to_string(stars) + " 星号码，与 " + firstName + " 的 " +
               std::to_string(first) + " 星不一致，不能计数！";
    }
    return {};
}

} // namespace

std::string starCountProblem(std::span<const TypedList> lists, std::span<const std::string> names) {
    int first = 0;
    const std::string* firstName = nullptr;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const std::optional<int> stars = listStars(lists[i]);
        if (!stars) {
            continue;
        }
        if (std::string p = joinProblem(*stars, names[i], first, firstName ? *firstName : "");
            !p.empty()) {
            return p;
        }
        if (first == 0) {
            first = *stars;
            firstName = &names[i];
        }
    }
    return {};
}

std::string ListCounter::add(const TypedList& list, const std::string& name) {
    // Checked before anything changes, so the 101st list is refused through listNumberProblem(101,
    // kMostCountedFiles) and the tally stays as it was.
    if (tally_.lists >= kMostCountedFiles) {
        return listNumberProblem(tally_.lists + 1, kMostCountedFiles);
    }
    const std::optional<int> stars = listStars(list);
    if (stars) {
        if (std::string p = joinProblem(*stars, name, tally_.stars, firstName_); !p.empty()) {
            return p;
        }
        // The first list with a piece fixes the star count and sizes both arrays. Any lists
        // counted before it held no piece and left no votes.
        if (tally_.stars == 0) {
            tally_.stars = *stars;
            firstName_ = name;
            const auto universe = static_cast<std::size_t>(numbersOfStarCount(*stars));
            tally_.votes.assign(universe, 0);
            lastList_.assign(universe, 0);
        }
    }
    // A list with no piece still takes an index and raises tally_.lists, so it counts as a list
    // that holds no number.
    const auto index = static_cast<std::uint8_t>(++tally_.lists);
    if (stars) {
        forEachNumber(list.text(), tally_.stars, [&](int number) {
            const auto n = static_cast<std::size_t>(number);
            // Counts a number once per list. If list 2 holds "12 12", the first 12 sets
            // lastList_[12] to 2 and adds a vote; the second finds 2 already there and is skipped.
            if (lastList_[n] != index) {
                lastList_[n] = index;
                ++tally_.votes[n];
            }
        });
    }
    return {};
}

TallyReading tallyLists(std::span<const TypedList> lists, std::span<const std::string> names) {
    TallyReading reading;
    ListCounter counter;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (std::string p = counter.add(lists[i], names[i]); !p.empty()) {
            reading.problem = std::move(p);
            return reading;
        }
    }
    reading.tally = counter.tally();
    return reading;
}

std::string listNumberProblem(int lists, int most) {
    if (lists < kFewestCountedLists || lists > most) {
        return "计数需要 " + std::to_string(kFewestCountedLists) + " 到 " + std::to_string(most) +
               " 个列表，现有 " + std::to_string(lists) + " 个";
    }
    return {};
}

std::string voteRangeProblem(int fewest, int most, int lists) {
    // The checks run in this order. With 3 lists, MIN 0 reports that MIN is below 1, while MIN 4
    // with MAX 2 reports that MIN is above the list count before the MAX checks are reached.
    if (fewest < 1) {
        return "最少出现次数须至少为 1，不是 " + std::to_string(fewest);
    }
    if (fewest > lists) {
        return "最少出现次数 " + std::to_string(fewest) + " 大于列表数 " + std::to_string(lists) +
               "，不能计数！";
    }
    if (most > lists) {
        return "最多出现次数 " + std::to_string(most) + " 大于列表数 " + std::to_string(lists) +
               "，不能计数！";
    }
    if (most < fewest) {
        return "最多出现次数 " + std::to_string(most) + " 小于最少出现次数 " +
               std::to_string(fewest) + "，不能计数！";
    }
    return {};
}

std::string countedList(const ListTally& tally, int fewest, int most) {
    std::size_t kept = 0;
    // A first pass counts the kept numbers, so the output is reserved once at stars + 1 bytes
    // each: the number and its space.
    for (const std::uint8_t v : tally.votes) {
        kept += v >= fewest && v <= most ? 1 : 0;
    }
    std::string out;
    out.reserve(kept * static_cast<std::size_t>(tally.stars + 1));
    for (std::size_t n = 0; n < tally.votes.size(); ++n) {
        if (tally.votes[n] >= fewest && tally.votes[n] <= most) {
            appendNumber(out, static_cast<int>(n), tally.stars);
        }
    }
    return out;
}

std::string votesByNumber(const ListTally& tally) {
    const auto held =
        std::count_if(tally.votes.begin(), tally.votes.end(), [](std::uint8_t v) { return v > 0; });
    std::string out;
    out.reserve(static_cast<std::size_t>(held) * static_cast<std::size_t>(tally.stars + 5));
    for (std::size_t n = 0; n < tally.votes.size(); ++n) {
        if (tally.votes[n] > 0) {
            appendVoteLine(out, static_cast<int>(n), tally.stars, tally.votes[n]);
        }
    }
    return out;
}

std::string votesByCount(const ListTally& tally) {
    // A counting sort: where each count's lines start, then every number in its place.
    std::vector<std::size_t> start(static_cast<std::size_t>(tally.lists) + 2, 0);
    for (const std::uint8_t v : tally.votes) {
        if (v > 0) {
            ++start[static_cast<std::size_t>(tally.lists - v) + 1];
        }
    }
    for (std::size_t k = 1; k < start.size(); ++k) {
        start[k] += start[k - 1];
    }
    std::vector<int> order(start.back());
    for (std::size_t n = 0; n < tally.votes.size(); ++n) {
        if (const std::uint8_t v = tally.votes[n]; v > 0) {
            // Numbers are visited in ascending order and each bucket fills upward from its start,
            // so numbers held by as many lists stay ascending.
            order[start[static_cast<std::size_t>(tally.lists - v)]++] = static_cast<int>(n);
        }
    }
    std::string out;
    out.reserve(order.size() * static_cast<std::size_t>(tally.stars + 5));
    for (const int n : order) {
        appendVoteLine(out, n, tally.stars, tally.votes[static_cast<std::size_t>(n)]);
    }
    return out;
}

std::vector<VoteBar> voteHistogram(const ListTally& tally) {
    // Bar k − 1 is for exactly k lists. A vote never exceeds tally.lists because each list adds at
    // most one, so bars[v − 1] is in range.
    std::vector<VoteBar> bars(static_cast<std::size_t>(std::max(tally.lists, 0)));
    for (std::size_t k = 0; k < bars.size(); ++k) {
        bars[k].votes = static_cast<int>(k) + 1;
    }
    for (const std::uint8_t v : tally.votes) {
        if (v > 0) {
            ++bars[v - 1u].numbers;
        }
    }
    for (VoteBar& bar : bars) {
        bar.caption =
            std::to_string(bar.votes) + " 个列表：" + std::to_string(bar.numbers) + " 个号码";
    }
    return bars;
}

} // namespace zorvane::merge

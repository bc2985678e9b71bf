#pragma once
// Which columns of a history hold the issue, the draw and the date, guessed from the head of
// the file. Used by the draw reader (draws/draw_import.h) only.
//
// A header that names the columns decides. The draw is named as one field (开奖号码, 号码,
// opencode, ...) or digit by digit by place (万位 ... 个位, 第一位 ..., pos_1 ..., d1 ..., n1 ...,
// ball_1 ...); a column the header names as anything else (注数, 试机号, 前三, 后二, 和值, 跨度,
// 销售额, 奖池, 奖金, 期号, 日期 and their English words) is never part of the draw.
//
// Without such a header the data must show one draw and only one: one column of five-digit
// draws, or one run of exactly five one-digit columns (or of the extra length asked for). A run
// of more than five one-digit columns, a one-digit column beside the run, a five-digit column
// beside it or two five-digit columns, and the guess is uncertain: it names the candidates and
// picks none. A column of issues is told from a column of draws by its issues following each
// other in small steps.

#include "draws/draw_import.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvane::draws::importing {

// What a header word names.
enum class HeaderWord {
    None,  // nothing this reader knows
    Draw,  // the whole draw
    Place, // one digit of the draw, by its place
    Issue,
    Date,
    Other, // something that is never the draw: a count, a test draw, a part, a figure, money
};

struct HeaderMeaning {
    HeaderWord word = HeaderWord::None;
    int place = 0; // 1 (万) to 5 (个) for a Place
};

HeaderMeaning headerMeaning(std::string_view name);

struct ColumnGuess {
    Columns columns;
    // Set when the guess is uncertain (then `columns` marks no draw): the columns, or runs of
    // columns, each of which could be the draw or part of it, and the words that name them
    // ("第2列和第3列都可能是号码").
    std::vector<std::pair<int, int>> candidates;
    std::string uncertainty;
};

// The guess over the first records of a file (`sample`, their fields as text) under `header`
// (a column's name or "", perhaps empty). `json`: the columns are named by their fields in the
// words of the guess.
ColumnGuess guessColumns(const std::vector<std::vector<std::string>>& sample,
                         const std::vector<std::string>& header, int alsoDigits, bool json);

} // namespace zorvane::draws::importing

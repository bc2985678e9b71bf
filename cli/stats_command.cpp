/*
 * Implements the stats command: it picks a window of recorded draws and reports per-position digit
 * figures and per-category value figures, either as aligned text tables or as one JSON object. run
 * validates the arguments first (star count, positions, window), then reads the draw book, chooses
 * the window and computes the figures. Each failing step ends in refuse. The star count is parsed
 * before the positions because drawPositions takes it. tablesText and figuresJson format the same
 * Figures; the tables print shares and chances as percentages, while the JSON keeps share as a
 * fraction.
 */
#include "cli/commands.h"
#include "cli/draw_positions_option.h"

#include "draws/draw_book.h"
#include "engine/text_excerpt.h"
#include "stats/draw_figures.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>

namespace zorvane::cli {

namespace {

// Parses --last as an unsigned count: "20" gives 20. "0", "-3", "20x" and empty text are all usage
// errors; the last three fail because from_chars fails or stops early.
std::size_t parseCount(const std::string& text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0) {
        usageError("--last 须为正整数，不是 '" + textExcerpt(text) + "'");
    }
    return value;
}

// Accepts exactly the texts "2" to "5", so "05" and " 3" are rejected, and a missing --stars means
// 5. The digit's value is its character minus '0'.
int parseStars(const std::string* text) {
    if (text == nullptr) {
        return 5;
    }
    if (*text == "2" || *text == "3" || *text == "4" || *text == "5") {
        return (*text)[0] - '0';
    }
    usageError("--stars 只能是 2 到 5，不是 '" + textExcerpt(*text) + "'");
}

// Allows --last alone, --from and --to together, or none of them; with none, the choice stays
// default-constructed. --from without --to is an error, as is --last combined with either of them.
stats::WindowChoice windowChoice(const ParsedArguments& args) {
    stats::WindowChoice choice;
    const std::string* last = args.value("--last");
    const std::string* from = args.value("--from");
    const std::string* to = args.value("--to");
    if (last != nullptr && (from != nullptr || to != nullptr)) {
        usageError("--last 与 --from/--to 只能选一种");
    }
    if ((from == nullptr) != (to == nullptr)) {
        usageError("--from 与 --to 须一起给出");
    }
    if (last != nullptr) {
        choice.last = parseCount(*last);
    }
    if (from != nullptr) {
        choice.from = *from;
        choice.to = *to;
    }
    return choice;
}

// One table row, each cell right-aligned in `width` columns.
std::string tableRow(const std::vector<std::string>& cells, std::size_t width) {
    std::string line;
    for (const std::string& cell : cells) {
        const std::size_t used = columnsOf(cell);
        // Padding uses columnsOf rather than byte size. At width 10, a cell of 3 columns gets 7
        // spaces. A cell as wide as the width, or wider, still gets one space, so adjacent cells
        // never touch.
        line.append(used < width ? width - used : 1, ' ');
        line += cell;
    }
    return line + '\n';
}

// Every column of every table, header cells included, is this wide.
constexpr std::size_t kCellWidth = 10;

// Builds the text report in this order: a heading with the draw count, issue range and star count;
// then, per position, a digit table and its chi-square line; then a table per category; then a
// legend for the ratio notations; and finally the fixed closing line.
std::string tablesText(const stats::Figures& f) {
    std::string text = "开奖 " + std::to_string(f.draws) + " 期（" + f.first + " 至 " + f.last +
                       "），" + std::to_string(f.stars) + "星\n";
    for (std::size_t p = 0; p < f.positions.size(); ++p) {
        const stats::PositionFigures& position = f.positions[p];
        text += "\n定位 " + std::string(stats::positionName(p)) + "\n";
        text += tableRow({"号码", "出现次数", "当前遗漏", "最大遗漏", "平均遗漏", "理论次数",
                          "偏差", "P(遗漏≥当前)"},
                         kCellWidth);
        for (const stats::DigitFigure& d : position.digits) {
            text += tableRow({std::to_string(d.digit), std::to_string(d.omissions.hits),
                              stats::omissionText(d.omissions.current, d.omissions.currentOpen),
                              stats::omissionText(d.omissions.longest, d.omissions.longestOpen),
                              stats::fixedText(d.mean, 2), stats::fixedText(d.expected, 2),
                              stats::fixedText(d.deviation, 2),
                              stats::fixedText(100 * d.chanceOfCurrent, 2) + "%"},
                             kCellWidth);
        }
        // Nine degrees of freedom, because the test compares the ten digit counts.
        text += "卡方 " + stats::fixedText(position.chiSquare, 3) +
                "（自由度 9），p = " + stats::fixedText(position.p, 4) + "\n";
    }
    for (const stats::CategoryFigures& c : f.categories) {
        text += "\n" + std::string(stats::categoryName(c.category)) + "\n";
        text +=
            tableRow({"值", "出现次数", "当前遗漏", "最大遗漏", "占比", "理论次数"}, kCellWidth);
        for (const stats::ValueFigure& v : c.values) {
            // Category values are already text, so they go into the first cell as they are.
            text += tableRow({v.value, std::to_string(v.omissions.hits),
                              stats::omissionText(v.omissions.current, v.omissions.currentOpen),
                              stats::omissionText(v.omissions.longest, v.omissions.longestOpen),
                              stats::fixedText(100 * v.share, 3) + "%",
                              stats::fixedText(v.expected, 2)},
                             kCellWidth);
        }
    }
    // The same ratio notations the summary explains, repeated so the text report reads on its own.
    text += "\n大小比 大:小（大为 5-9）；奇偶比 奇:偶；质合比 质:合（质为 1 2 3 5 7，合为 0 4 6 8 "
            "9）；012路比 0路:1路:2路（除以 3 的余数）。\n";
    text += std::string(stats::kHonestyLine) + "\n";
    return text;
}

// ordered_json keeps keys in insertion order, so the fields come out as the --json help lists
// them. chi2 and p are arrays parallel to positions: entry p of each belongs to position p.
nlohmann::ordered_json figuresJson(const stats::Figures& f) {
    nlohmann::ordered_json json;
    json["draws"] = f.draws;
    json["first"] = f.first;
    json["last"] = f.last;
    json["stars"] = f.stars;
    json["positions"] = nlohmann::ordered_json::array();
    json["chi2"] = nlohmann::ordered_json::array();
    json["p"] = nlohmann::ordered_json::array();
    for (const stats::PositionFigures& position : f.positions) {
        nlohmann::ordered_json digits = nlohmann::ordered_json::array();
        for (const stats::DigitFigure& d : position.digits) {
            digits.push_back({{"digit", d.digit},
                              {"hits", d.omissions.hits},
                              {"current", d.omissions.current},
                              {"max", d.omissions.longest},
                              {"currentOpen", d.omissions.currentOpen},
                              {"maxOpen", d.omissions.longestOpen},
                              {"mean", d.mean},
                              {"expected", d.expected}});
        }
        json["positions"].push_back(std::move(digits));
        json["chi2"].push_back(position.chiSquare);
        json["p"].push_back(position.p);
    }
    nlohmann::ordered_json categories = nlohmann::ordered_json::object();
    for (const stats::CategoryFigures& c : f.categories) {
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (const stats::ValueFigure& v : c.values) {
            values.push_back({{"value", v.value},
                              {"hits", v.omissions.hits},
                              {"current", v.omissions.current},
                              {"max", v.omissions.longest},
                              {"currentOpen", v.omissions.currentOpen},
                              {"maxOpen", v.omissions.longestOpen},
                              {"share", v.share},
                              {"expected", v.expected}});
        }
        // Categories are keyed by their display name and filled in the order of f.categories.
        categories[std::string(stats::categoryName(c.category))] = std::move(values);
    }
    json["categories"] = std::move(categories);
    return json;
}

} // namespace

// The summary also spells out how each figure is derived, e.g. 平均遗漏 = (N-k)/(k+1), so it must
// change with the formulas in the stats code.
std::string_view StatsCommand::summary() const {
    return "the 走势 figures of a window of draws, each beside what chance alone gives: per "
           "position and digit 出现次数, 当前遗漏 (draws since it last appeared: 0 when the latest "
           "draw has it, N when never), 最大遗漏 (the longest run without it, counting the open "
           "run at the end; either is written ≥N when the run reaches back to the window's first "
           "draw, since it may have begun before), 平均遗漏 ((N-k)/(k+1) for k hits in N draws), "
           "理论次数 (N x share), "
           "偏差 (hits - 理论次数) and the chance of an omission at least the current one "
           "((1-share)^g), with a chi-square test of the ten counts (9 degrees of freedom); then "
           "和值 跨度 形态 大小比 奇偶比 质合比 012路比 和尾 with every value's share of all "
           "numbers. "
           "Ratios are big:small (大 5-9), odd:even, prime:composite (质 1 2 3 5 7, 合 0 4 6 8 9), "
           "0路:1路:2路. Draws are independent: no figure says a value is due.";
}

std::span<const Option> StatsCommand::options() const {
    // Built once; the returned span stays valid because the vector is static.
    static const std::vector<Option> kOptions = {
        kBookOption,
        {"--last", "N", "only the last N draws (default: all of them)"},
        {"--from", "ISSUE", "the first issue of a range, with --to"},
        {"--to", "ISSUE", "the last issue of a range, with --from"},
        {"--stars", "S", "star count, 2 to 5 (default 5)"},
        kPositionsOption,
        {"--json", "",
         "one JSON object: draws, first, last, stars, positions (per position ten "
         "{digit,hits,current,max,currentOpen,maxOpen,mean,expected}; currentOpen and maxOpen "
         "are true for a run that reaches the window's start), chi2, p and categories (per "
         "category every "
         "value's {value,hits,current,max,currentOpen,maxOpen,share,expected})"},
    };
    return kOptions;
}

void StatsCommand::run(const ParsedArguments& args, const CommandStreams& io) const {
    // All argument checks run before the draw book is opened, so a bad argument never reads the
    // book.
    const int stars = parseStars(args.value("--stars"));
    const DrawPositions positions = drawPositions(args, stars);
    const stats::WindowChoice choice = windowChoice(args);
    const draws::BookFile file(bookPath(args));
    files::Result<draws::Book> book = file.read();
    if (!book) {
        refuse(book.reason());
    }
    // A book that reads correctly but holds no draws is refused separately, with a hint to import
    // draws first.
    if (book->entries.empty()) {
        refuse("开奖数据 " + file.path() + " 里没有开奖，请先用 draws import 导入历史文件");
    }
    // Each result carries its own reason on failure, which is passed straight to refuse.
    const auto window = stats::chooseWindow(book->entries, choice);
    if (!window) {
        refuse(window.reason());
    }
    // The figures cover only the chosen window, not the whole book.
    const auto figures = stats::figuresOf(*window, stars, firstDrawDigit(stars, positions));
    if (!figures) {
        refuse(figures.reason());
    }
    if (args.has("--json")) {
        // dump() produces compact JSON on one line, ended here with a newline. The text report
        // already ends in its own newline.
        io.out.text(figuresJson(*figures).dump());
        io.out.character('\n');
    } else {
        io.out.text(tablesText(*figures));
    }
}

} // namespace zorvane::cli

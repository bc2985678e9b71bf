/*
 * Builds the statistics tables for a window of draws. chooseWindow picks the draws, windowNumbers
 * turns each draw into a number of the star count, and computeFigures feeds those numbers, oldest
 * first, into one RunCounter per position and one per category. It then turns the counters' runs
 * into counts, chance baselines and a chi-square for each position. Each number's class comes from
 * tables built once per star count by enumerating every number from 0 to 10^stars - 1.
 */
#include "stats/draw_figures.h"

#include "engine/digit_classes.h"
#include "engine/figure_classes.h"
#include "stats/chi_square.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zorvane::stats {

namespace {

constexpr int kDigits = 10;
constexpr int kDigitDegrees = kDigits - 1;

// Ten to the power stars, so three stars give 1000.
int universeOf(int stars) {
    int total = 1;
    for (int i = 0; i < stars; ++i) {
        total *= 10;
    }
    return total;
}

// Tracks the runs of one set of columns over draws 0, 1, ... : each draw hits one column.
class RunCounter {
public:
    // last_ holds each column's latest hit, or -1 before the first, so the first run's length is
    // simply the draw index.
    explicit RunCounter(std::size_t columns) : last_(columns, -1), figures_(columns) {}

    // Draws must arrive in increasing order, and a run is draw - last - 1. Hits at 3 and 7 give a
    // run of 3. A first hit at 3 gives an open run of 3, while one at 0 gives a closed run of 0. A
    // tie keeps the earlier longest run and its open flag.
    void hit(std::size_t column, long draw) {
        Omissions& f = figures_[column];
        ++f.hits;
        const auto run = static_cast<std::size_t>(draw - last_[column] - 1);
        if (last_[column] < 0) {
            f.longest = run; // the first run, open at the window's start
            f.longestOpen = run > 0;
        } else if (run > f.longest) {
            f.longest = run;
            f.longestOpen = false;
        }
        last_[column] = draw;
    }

    // The figures once `draws` draws were seen: the open run at the end is the current one.
    std::vector<Omissions> finish(long draws) {
        // With N = 10 and a last hit at draw 6, the current run is 3. A column never hit gets N,
        // open, and that also becomes its longest run.
        for (std::size_t c = 0; c < figures_.size(); ++c) {
            Omissions& f = figures_[c];
            f.current = static_cast<std::size_t>(draws - last_[c] - 1);
            f.currentOpen = last_[c] < 0; // never drawn in the window
            if (f.currentOpen || f.current > f.longest) {
                f.longest = f.current;
                f.longestOpen = f.currentOpen;
            }
        }
        // The figures are handed over by move, and computeFigures calls finish once per counter.
        return std::move(figures_);
    }

private:
    std::vector<long> last_;
    std::vector<Omissions> figures_;
};

// 100 draws with 9 hits give 91 / 10 = 9.1. No draws give 0 / 1 = 0, never a division by zero.
double meanOmission(std::size_t draws, std::size_t hits) {
    return static_cast<double>(draws - hits) / static_cast<double>(hits + 1);
}

using StarClasses = std::array<CategoryClasses, kCategories.size()>;

// The values of `category`; `routeIndex` gets the 012路比 value of each count of route-0 and
// route-1 digits.
CategoryClasses valuesOf(int stars, Category category,
                         std::array<std::array<int, 6>, 6>& routeIndex) {
    CategoryClasses c;
    switch (category) {
    case Category::Sum:
        // Sums run from 0 to 9 × stars, giving 28 values for three stars.
        for (int v = 0; v <= 9 * stars; ++v) {
            c.values.push_back(std::to_string(v));
        }
        break;
    case Category::Span:
    case Category::SumTail:
        for (int v = 0; v < kDigits; ++v) {
            c.values.push_back(std::to_string(v));
        }
        break;
    case Category::Pattern: {
        const PatternTable table = patternTable(stars);
        c.values.assign(table.names.begin(),
                        table.names.begin() + static_cast<std::ptrdiff_t>(table.count));
        break;
    }
    case Category::BigSmall:
    case Category::OddEven:
    case Category::PrimeComposite:
        c.values = ratioCaptions(stars, 2);
        break;
    case Category::Routes:
        c.values = ratioCaptions(stars, 3);
        // Each caption's first and third characters are read as the counts of route-0 and route-1
        // digits. The six-by-six table covers counts 0 to 5.
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const std::string& r = c.values[i];
            routeIndex[static_cast<std::size_t>(r[0] - '0')][static_cast<std::size_t>(r[2] - '0')] =
                static_cast<int>(i);
        }
        break;
    }
    return c;
}

// Every category of a star count in one pass over its numbers.
StarClasses makeClasses(int stars) {
    StarClasses all;
    // routeIndex is filled while the value lists are made, before the enumeration below looks up
    // route counts in it.
    std::array<std::array<int, 6>, 6> routeIndex{};
    const int universe = universeOf(stars);
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        all[i] = valuesOf(stars, kCategories[i], routeIndex);
        all[i].numbers.assign(all[i].values.size(), 0);
        all[i].classOf.resize(static_cast<std::size_t>(universe));
    }
    const PatternTable patterns = patternTable(stars);
    // d holds n's digits, most significant first, and advances at the end of each pass like an
    // odometer. After 009 the last digit wraps and 010 follows, matching n = 10.
    std::array<int, 5> d{};
    for (int n = 0; n < universe; ++n) {
        int sum = 0;
        int high = 0;
        int low = 9;
        int big = 0;
        int odd = 0;
        int prime = 0;
        std::array<int, 3> routes{};
        for (int i = 0; i < stars; ++i) {
            const int x = d[static_cast<std::size_t>(i)];
            sum += x;
            high = std::max(high, x);
            low = std::min(low, x);
            big += isBig(x) ? 1 : 0;
            odd += isOdd(x) ? 1 : 0;
            prime += isPrime(x) ? 1 : 0;
            ++routes[static_cast<std::size_t>(routeOf(x))];
        }
        for (std::size_t i = 0; i < kCategories.size(); ++i) {
            int value = 0;
            switch (kCategories[i]) {
            case Category::Sum:
                value = sum;
                break;
            case Category::SumTail:
                value = sum % 10;
                break;
            case Category::Span:
                value = high - low;
                break;
            case Category::Pattern:
                value = patterns.classOfPairs[static_cast<std::size_t>(equalDigitPairs(d, stars))];
                break;
            case Category::BigSmall:
                // Ratio categories use stars minus the count of big, odd or prime digits as the
                // index, so a number made only of such digits has index 0.
                value = stars - big;
                break;
            case Category::OddEven:
                value = stars - odd;
                break;
            case Category::PrimeComposite:
                value = stars - prime;
                break;
            case Category::Routes:
                value = routeIndex[static_cast<std::size_t>(routes[0])]
                                  [static_cast<std::size_t>(routes[1])];
                break;
            }
            all[i].classOf[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(value);
            ++all[i].numbers[static_cast<std::size_t>(value)];
        }
        for (int k = stars - 1; k >= 0; --k) {
            auto& digit = d[static_cast<std::size_t>(k)];
            if (++digit < kDigits) {
                break;
            }
            digit = 0;
        }
    }
    return all;
}

template <int Stars> const StarClasses& classesAt() {
    // Built on the first call for each star count and kept for the process. C++ makes this
    // one-time initialization thread-safe.
    static const StarClasses all = makeClasses(Stars);
    return all;
}

const StarClasses& classesOf(int stars) {
    switch (stars) {
    case 2:
        return classesAt<2>();
    case 3:
        return classesAt<3>();
    case 4:
        return classesAt<4>();
    // Any count other than 2, 3 or 4 gets the five-star tables.
    default:
        return classesAt<5>();
    }
}

std::size_t categoryIndex(Category category) {
    return static_cast<std::size_t>(std::find(kCategories.begin(), kCategories.end(), category) -
                                    kCategories.begin());
}

} // namespace

std::string_view positionName(std::size_t index) {
    static constexpr std::array<std::string_view, 5> kNames = {"一位", "二位", "三位", "四位",
                                                               "五位"};
    // at() throws std::out_of_range for an index past the fifth position.
    return kNames.at(index);
}

std::string fixedText(double value, int decimals) {
    std::array<char, 352> out{}; // the longest a double can be written with 17 decimals
    std::snprintf(out.data(), out.size(), "%.*f", std::clamp(decimals, 0, 17), value);
    return std::string(out.data());
}

std::string figuresNotes(const Figures& figures) {
    std::string tests;
    // Positions are joined with a full-width semicolon, with chi-square to 2 decimals and p to 3.
    for (std::size_t p = 0; p < figures.positions.size(); ++p) {
        tests += (p == 0 ? "" : "；") + std::string(positionName(p)) +
                 " χ²=" + fixedText(figures.positions[p].chiSquare, 2) +
                 " p=" + fixedText(figures.positions[p].p, 3);
    }
    return "卡方检验（9个自由度）：" + tests +
           "。质 为 1、2、3、5、7，合 为 0、4、6、8、9；大 为 5-9。理论次数 = 期数 × 占比；"
           "遗漏至今的机会 = (1 − 占比)^当前遗漏。";
}

std::string omissionText(std::size_t run, bool open) {
    return (open ? "≥" : "") + std::to_string(run);
}

std::string_view categoryName(Category category) {
    switch (category) {
    case Category::Sum:
        return "和值";
    case Category::Span:
        return "跨度";
    case Category::Pattern:
        return "形态";
    case Category::BigSmall:
        return "大小比";
    case Category::OddEven:
        return "奇偶比";
    case Category::PrimeComposite:
        return "质合比";
    case Category::Routes:
        return "012路比";
    case Category::SumTail:
        return "和尾";
    }
    return {};
}

const CategoryClasses& categoryClasses(int stars, Category category) {
    return classesOf(stars)[categoryIndex(category)];
}

files::Result<std::span<const draws::DrawEntry>>
chooseWindow(std::span<const draws::DrawEntry> book, const WindowChoice& choice) {
    std::span<const draws::DrawEntry> window = book;
    // Giving either issue switches to a range and ignores last.
    if (!choice.from.empty() || !choice.to.empty()) {
        if (choice.from.empty() || choice.to.empty()) {
            return files::Failure{0, "期号范围须同时给出起始期号和结束期号"};
        }
        for (const std::string* issue : {&choice.from, &choice.to}) {
            if (draws::normalizedIssue(*issue).empty()) {
                return files::Failure{0, "期号无效：“" + *issue + "”"};
            }
        }
        const std::string from = draws::normalizedIssue(choice.from);
        const std::string to = draws::normalizedIssue(choice.to);
        if (draws::compareIssues(from, to) > 0) {
            return files::Failure{0, "起始期号 " + from + " 在结束期号 " + to + " 之后"};
        }
        // Treats the book as ascending. The window starts at the first draw not before from and
        // stops before the first draw after to, so a range lying between two draws' issues comes
        // out empty and is refused.
        const auto begin = std::find_if(book.begin(), book.end(), [&](const draws::DrawEntry& e) {
            return draws::compareIssues(e.issue, from) >= 0;
        });
        const auto end = std::find_if(begin, book.end(), [&](const draws::DrawEntry& e) {
            return draws::compareIssues(e.issue, to) > 0;
        });
        window = book.subspan(static_cast<std::size_t>(begin - book.begin()),
                              static_cast<std::size_t>(end - begin));
        if (window.empty()) {
            return files::Failure{0, "期号 " + from + " 至 " + to + " 之间没有开奖"};
        }
    } else if (choice.last > 0 && choice.last < book.size()) {
        window = book.last(choice.last);
    }
    // Catches an empty book, which the count path would otherwise return as an empty window.
    if (window.empty()) {
        return files::Failure{0, "开奖数据中没有开奖"};
    }
    return window;
}

files::Result<std::vector<int>> windowNumbers(std::span<const draws::DrawEntry> window, int stars,
                                              int firstDigit) {
    std::vector<int> numbers;
    numbers.reserve(window.size());
    for (const draws::DrawEntry& entry : window) {
        const std::string& digits = entry.number;
        // A draw that is not five ASCII digits fails the whole window rather than being skipped.
        const bool five =
            digits.size() == 5 &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!five) {
            return files::Failure{0, "第 " + entry.issue + " 期的开奖号码不是5位数字：“" + digits +
                                         "”"};
        }
        int n = 0;
        // Draw 12345 with firstDigit 1 and three stars gives 234.
        for (int i = firstDigit; i < firstDigit + stars; ++i) {
            n = n * 10 + (digits[static_cast<std::size_t>(i)] - '0');
        }
        numbers.push_back(n);
    }
    return numbers;
}

Figures computeFigures(std::span<const int> numbers, int stars) {
    Figures f;
    f.stars = stars;
    f.draws = numbers.size();
    const StarClasses& classes = classesOf(stars);
    const auto draws = static_cast<long>(numbers.size());

    // Each position gets its own copy of a ten-column counter. Each category's counter has one
    // column per possible value.
    std::vector<RunCounter> positions(static_cast<std::size_t>(stars), RunCounter(kDigits));
    std::vector<RunCounter> categories;
    for (const CategoryClasses& c : classes) {
        categories.emplace_back(c.values.size());
    }
    for (long i = 0; i < draws; ++i) {
        const int number = numbers[static_cast<std::size_t>(i)];
        int rest = number;
        // Digits are peeled from the right: 234 gives 4 to position 2, 3 to position 1 and 2 to
        // position 0.
        for (int p = stars - 1; p >= 0; --p, rest /= 10) {
            positions[static_cast<std::size_t>(p)].hit(static_cast<std::size_t>(rest % 10), i);
        }
        for (std::size_t c = 0; c < classes.size(); ++c) {
            categories[c].hit(classes[c].classOf[static_cast<std::size_t>(number)], i);
        }
    }

    // 理论次数 as N x count / total, so that a whole figure comes out whole.
    const double n = static_cast<double>(draws);
    const double digitShare = 1.0 / kDigits;
    for (RunCounter& counter : positions) {
        const std::vector<Omissions> runs = counter.finish(draws);
        PositionFigures pf;
        double squares = 0;
        for (int d = 0; d < kDigits; ++d) {
            DigitFigure& cell = pf.digits[static_cast<std::size_t>(d)];
            cell.digit = d;
            cell.omissions = runs[static_cast<std::size_t>(d)];
            cell.mean = meanOmission(f.draws, cell.omissions.hits);
            cell.expected = n / kDigits;
            cell.deviation = static_cast<double>(cell.omissions.hits) - cell.expected;
            // With a share of one tenth, a current run of 10 gives 0.9^10 ≈ 0.349.
            cell.chanceOfCurrent =
                std::pow(1.0 - digitShare, static_cast<double>(cell.omissions.current));
            squares += static_cast<double>(cell.omissions.hits * cell.omissions.hits);
        }
        // Σ (h - N/10)² / (N/10) = 10 Σ h² / N - N: whole counts, no rounding on the way.
        pf.chiSquare = draws > 0 ? kDigits * squares / n - n : 0.0;
        // Ten counts of 2 in 20 draws give 10 × 40 / 20 - 20 = 0, so p = 1.
        pf.p = chiSquarePValue(pf.chiSquare, kDigitDegrees);
        f.positions.push_back(pf);
    }

    const double universe = universeOf(stars);
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const std::vector<Omissions> runs = categories[c].finish(draws);
        CategoryFigures cf;
        cf.category = kCategories[c];
        for (std::size_t v = 0; v < runs.size(); ++v) {
            ValueFigure value;
            value.value = classes[c].values[v];
            value.omissions = runs[v];
            // Shares count numbers, not values: at three stars a sum of 0 covers one number of
            // 1000 (0.001), while a sum of 13 covers 75 (0.075).
            value.share = static_cast<double>(classes[c].numbers[v]) / universe;
            value.expected = n * static_cast<double>(classes[c].numbers[v]) / universe;
            cf.values.push_back(std::move(value));
        }
        f.categories.push_back(std::move(cf));
    }
    return f;
}

files::Result<Figures> figuresOf(std::span<const draws::DrawEntry> window, int stars,
                                 int firstDigit) {
    files::Result<std::vector<int>> numbers = windowNumbers(window, stars, firstDigit);
    if (!numbers) {
        return numbers.failure();
    }
    Figures f = computeFigures(*numbers, stars);
    // An empty window leaves both issues empty.
    if (!window.empty()) {
        f.first = window.front().issue;
        f.last = window.back().issue;
    }
    return f;
}

} // namespace zorvane::stats

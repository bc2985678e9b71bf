// Every option of every kind at every star count, built on the panel as a user would build it,
// read back and filtered: the numbers must equal the recorded ones in data/kind_table.txt, one
// line per condition (star count, kind code, text, count, hash of the numbers). Positions and
// values are sampled: a few fixed selections and a few drawn from a fixed seed per option.
//
// ZORVANE_WRITE_KIND_TABLE=<file> writes the table instead of comparing with it.

#include "conditions/condition_kinds.h"
#include "conditions/kind_table.h"
#include "panel/kind_panel.h"
#include "panel/panel_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zorvane {
namespace {

// --- what the table is driven through ---

BuildResult buildOn(PanelModel& panel) {
    // chosenKindIndex is one-based, so 1 is subtracted to index kindPanels(). A kind must already
    // be clicked, which freshPanel does.
    return kindPanels()[static_cast<std::size_t>(panel.chosenKindIndex() - 1)].build(panel);
}

StarSet evaluate(const BuildResult& built, int stars) {
    // The record is marked retained (true, as in keep), so the set evaluated is what the condition
    // itself selects.
    return evaluateCondition({built.text, built.kindCode, true}, stars);
}

// --- sampling ---

// A small fixed-seed generator, so the table never changes with the standard library.
class Draw {
public:
    // Multiplying by an odd constant and adding 1 spreads small seeds apart, and seed 0 still
    // starts from a non-zero state.
    explicit Draw(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    unsigned next(unsigned bound) {
        // One 64-bit linear congruential step; unsigned arithmetic wraps modulo 2^64. Only the
        // high bits (>>33) are used, because the low bits of such a generator repeat with short
        // periods. bound must be non-zero.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((state_ >> 33) % bound);
    }
    // A non-empty subset of `from`, in the order given.
    std::vector<int> subset(const std::vector<int>& from) {
        std::vector<int> out;
        while (out.empty()) {
            for (int x : from) {
                if (next(3) == 0) {
                    out.push_back(x);
                }
            }
        }
        return out;
    }

private:
    std::uint64_t state_;
};

// positions, values and hitCounts are label numbers clicked in that order; weight is copied into
// the weight checkbox.
struct Selection {
    int option = 0; // 0: leave the options as the panel shows them
    std::vector<int> positions;
    std::vector<int> values; // value label tags
    std::vector<int> hitCounts;
    bool weight = false;
};

// Tags are one-based indexes into valueLabels; only labels that are both shown and enabled are
// returned, so sampled clicks are ones the panel offers.
std::vector<int> shownValueTags(const PanelModel& panel, int firstTag, int lastTag) {
    std::vector<int> out;
    for (int tag = firstTag; tag <= lastTag; ++tag) {
        const SelectorLabel& label = panel.valueLabels[static_cast<std::size_t>(tag - 1)];
        if (label.shown && label.enabled) {
            out.push_back(tag);
        }
    }
    return out;
}

// Every build starts from its own panel, so clicks from an earlier selection never carry over.
PanelModel freshPanel(int stars, int kindLabel) {
    PanelModel panel(kindPanels());
    panel.setStars(stars);
    panel.clickKind(kindLabel);
    return panel;
}

// One table line: the key is stars, kindCode and text, and count and hash describe the evaluated
// set.
struct Line {
    int stars;
    int kindCode;
    std::string text;
    std::size_t count;
    std::uint64_t hash;
};

// For each value in forEach's order, the hash XORs the value in and then multiplies, wrapping at
// 64 bits, so both the order and the content of the set affect the result.
std::uint64_t hashOf(const StarSet& set) {
    std::uint64_t h = 1469598103934665603ull;
    set.forEach([&h](int v) {
        h ^= static_cast<std::uint64_t>(v);
        h *= 1099511628211ull;
    });
    return h;
}

// When the panel refuses the selection (added() is false), nothing is recorded, so a sample the
// panel rejects drops out of the table instead of failing the test.
void buildAndRecord(int stars, int kindLabel, const Selection& s, std::vector<Line>& out) {
    PanelModel panel = freshPanel(stars, kindLabel);
    if (s.option != 0) {
        panel.clickOption(s.option);
    }
    for (int p : s.positions) {
        panel.clickPosition(p);
    }
    for (int v : s.values) {
        panel.clickValue(v);
    }
    for (int h : s.hitCounts) {
        panel.clickHitCount(h);
    }
    panel.weightChecked = s.weight;
    const BuildResult built = buildOn(panel);
    if (!built.added()) {
        return;
    }
    const StarSet numbers = evaluate(built, stars);
    out.push_back({stars, built.kindCode, built.text, numbers.size(), hashOf(numbers)});
}

// Inclusive on both ends; returns an empty vector when first > last.
std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) {
        out.push_back(i);
    }
    return out;
}

// Kinds with options, positions and one or more value rows (labels 3 ... 10).
void optionKind(int stars, int kindLabel, std::vector<Line>& out) {
    // shown is used only to see which options are visible. Each option gets up to 4 position
    // choices × 5 value choices, which is 20 builds, or 4 builds when the option shows no values.
    const PanelModel shown = freshPanel(stars, kindLabel);
    const std::vector<int> positions = range(1, stars);
    for (int option = 1; option <= kOptionLabels; ++option) {
        if (!shown.optionLabels[static_cast<std::size_t>(option - 1)].shown) {
            continue;
        }
        // The values shown once the option is chosen: some options show values of their own.
        PanelModel chosen = shown;
        // The option is clicked on a copy, so shown stays unchanged for the visibility check of
        // the next option.
        chosen.clickOption(option);
        const std::vector<int> values = shownValueTags(chosen, 1, kValueLabels);
        // The seed depends only on stars, kind and option, for example stars 3, kind 4, option 2
        // gives 300402, so each option's draws do not shift when other options change.
        Draw draw(static_cast<std::uint64_t>(stars * 100000 + kindLabel * 100 + option));
        std::vector<std::vector<int>> positionChoices = {{}, {1}, positions};
        positionChoices.push_back(draw.subset(positions));
        std::vector<std::vector<int>> valueChoices = {{}};
        if (!values.empty()) {
            valueChoices.push_back({values.front()});
            valueChoices.push_back({values.back()});
            valueChoices.push_back(draw.subset(values));
            valueChoices.push_back(draw.subset(values));
        }
        for (const auto& p : positionChoices) {
            for (const auto& v : valueChoices) {
                buildAndRecord(stars, kindLabel, {option, p, v, {}, false}, out);
            }
        }
    }
}

// Kind label 1, with options 1 to 4 as algorithms. Round 0 uses banker tag 1 alone and later
// rounds draw a subset of tags 1–10; each round builds four selections: banker alone, plus tags
// 11–20, plus count tags, and the last again with weight on.
void bankerKind(int stars, std::vector<Line>& out) {
    const std::vector<int> digits = range(1, 10);
    const std::vector<int> partners = range(11, 20);
    // Holds stars + 1 tags: for 3 stars these are tags 21 to 24.
    const std::vector<int> counts = range(21, 21 + stars);
    for (int algorithm = 1; algorithm <= 4; ++algorithm) {
        Draw draw(static_cast<std::uint64_t>(stars * 100000 + algorithm));
        for (int round = 0; round < 3; ++round) {
            const std::vector<int> banker = round == 0 ? std::vector<int>{1} : draw.subset(digits);
            buildAndRecord(stars, 1, {algorithm, {}, banker, {}, false}, out);
            std::vector<int> paired = banker;
            for (int p : draw.subset(partners)) {
                paired.push_back(p);
            }
            buildAndRecord(stars, 1, {algorithm, {}, paired, {}, false}, out);
            std::vector<int> counted = banker;
            for (int c : draw.subset(counts)) {
                counted.push_back(c);
            }
            buildAndRecord(stars, 1, {algorithm, {}, counted, {}, false}, out);
            buildAndRecord(stars, 1, {algorithm, {}, counted, {}, true}, out);
        }
    }
}

// Kind label 2. Row r owns value tags 10r−9 to 10r, so row 1 has 1–10 and row 2 has 11–20. One
// Draw, seeded by stars alone, feeds every round, so the order of draws fixes the whole table for
// this kind.
void positionalKind(int stars, std::vector<Line>& out) {
    Draw draw(static_cast<std::uint64_t>(stars));
    for (int round = 0; round < 4; ++round) {
        // 复式: every row holds digits.
        std::vector<int> values;
        for (int row = 1; row <= stars; ++row) {
            for (int v : draw.subset(range(10 * row - 9, 10 * row))) {
                values.push_back(v);
            }
        }
        buildAndRecord(stars, 2, {0, {}, values, {}, false}, out);
    }
    for (int variant = 1; variant <= 4; ++variant) {
        for (int round = 0; round < 4; ++round) {
            std::vector<int> values;
            for (int row = 1; row <= stars; ++row) {
                // Round 0 fills every row and, through the short-circuit, takes no skip draw; in
                // later rounds each row is left empty about one time in three.
                if (round == 0 || draw.next(3) != 0) {
                    for (int v : draw.subset(range(10 * row - 9, 10 * row))) {
                        values.push_back(v);
                    }
                }
            }
            // Hit-count tags are drawn from 1 to stars + 1.
            const std::vector<int> hits = draw.subset(range(1, stars + 1));
            buildAndRecord(stars, 2, {variant, {}, values, hits, false}, out);
        }
    }
}

// The order only matters for a written table, because the comparison looks each line up by its
// key.
std::vector<Line> buildEverything() {
    std::vector<Line> out;
    for (int stars = 2; stars <= 5; ++stars) {
        bankerKind(stars, out);
        positionalKind(stars, out);
        for (int kindLabel = 3; kindLabel <= kKindLabels; ++kindLabel) {
            optionKind(stars, kindLabel, out);
        }
    }
    return out;
}

std::string keyOf(int stars, int kindCode, const std::string& text) {
    return std::to_string(stars) + "\t" + std::to_string(kindCode) + "\t" + text;
}

std::filesystem::path tablePath() {
    // Built from __FILE__, so the table is read next to this source file rather than from the
    // working directory.
    return std::filesystem::path(__FILE__).parent_path() / "data" / "kind_table.txt";
}

TEST(KindTable, EveryBuildableConditionGivesTheRecordedNumbers) {
    const std::vector<Line> lines = buildEverything();
    // Writing the table ends in a skip, so a run that writes it never counts as a passed
    // comparison. hash holds 16 zero-padded hex digits plus the terminator.
    if (const char* target = std::getenv("ZORVANE_WRITE_KIND_TABLE")) {
        std::ofstream file(target);
        for (const Line& l : lines) {
            char hash[17];
            std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(l.hash));
            file << keyOf(l.stars, l.kindCode, l.text) << "\t" << l.count << "\t" << hash << "\n";
        }
        GTEST_SKIP() << "wrote " << lines.size() << " lines to " << target;
    }

    std::ifstream file(tablePath());
    ASSERT_TRUE(file) << "cannot open " << tablePath();
    std::map<std::string, std::pair<std::size_t, std::uint64_t>> recorded;
    std::string row;
    while (std::getline(file, row)) {
        const auto hashTab = row.rfind('\t');
        // Both tabs are searched for from the end, so the key is everything before the count and a
        // text that contains tabs still parses. A key that appears twice keeps its later line.
        const auto countTab = row.rfind('\t', hashTab - 1);
        recorded[row.substr(0, countTab)] = {
            std::stoul(row.substr(countTab + 1, hashTab - countTab - 1)),
            std::stoull(row.substr(hashTab + 1), nullptr, 16)};
    }
    // A table that opens but yields no lines fails here, instead of the test passing with nothing
    // compared.
    ASSERT_FALSE(recorded.empty());

    // Each built line must be recorded with the same count and hash; a missing key is reported and
    // the test moves on to the next line.
    for (const Line& l : lines) {
        const std::string key = keyOf(l.stars, l.kindCode, l.text);
        const auto it = recorded.find(key);
        if (it == recorded.end()) {
            ADD_FAILURE() << "not recorded: " << key;
            continue;
        }
        EXPECT_EQ(l.count, it->second.first) << key;
        EXPECT_EQ(l.hash, it->second.second) << key;
    }
    // Every recorded condition is still built.
    std::map<std::string, int> built;
    for (const Line& l : lines) {
        built[keyOf(l.stars, l.kindCode, l.text)] = 1;
    }
    for (const auto& [key, value] : recorded) {
        EXPECT_TRUE(built.count(key)) << "no longer built: " << key;
    }
}

} // namespace
} // namespace zorvane

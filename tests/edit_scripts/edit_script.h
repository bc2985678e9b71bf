#pragma once
// The edit scripts of tests/edit_scripts/edit_scripts.txt: what a player does, step by step, and
// what the screen shows after each step. The same file is replayed against the editor, through the
// window's widgets and through the page; each replayer turns what it sees into the same lines
// (describe()) and compares them with the expected ones. The file's own heading gives the form.

#include "editing/editor.h"
#include "stats/draw_figures.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvane::edit_scripts {

struct EditStep {
    int line = 0;
    std::string action;                          // e.g. "stars 3", "undo"
    std::map<std::string, std::string> expected; // key -> value, as describe() writes them
};

struct EditScript {
    std::string name;
    std::vector<EditStep> steps;
};

// "\n" in a script line stands for a line break (scheme texts are written on one line).
inline std::string unescapeLineBreaks(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

inline std::vector<EditScript> readEditScripts(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<EditScript> scripts;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string where = path + ":" + std::to_string(number);
        if (line.rfind("script ", 0) == 0) {
            scripts.push_back({line.substr(7), {}});
        } else if (line.rfind("> ", 0) == 0 && !scripts.empty()) {
            scripts.back().steps.push_back({number, line.substr(2), {}});
        } else if (line.rfind("= ", 0) == 0 && !scripts.empty() && !scripts.back().steps.empty()) {
            const std::string rest = line.substr(2);
            const std::size_t space = rest.find(' ');
            scripts.back().steps.back().expected[rest.substr(0, space)] =
                space == std::string::npos ? std::string() : rest.substr(space + 1);
        } else {
            throw std::runtime_error(where + ": not a script line: " + line);
        }
    }
    return scripts;
}

inline const char* onOff(bool on) {
    return on ? "on" : "off";
}

// The snapshot in the script's words, one entry per key the file may check.
inline std::map<std::string, std::string> describe(const editing::Snapshot& s) {
    using editing::DrawMark;
    using editing::ResultState;
    std::map<std::string, std::string> d;
    d["stars"] = std::to_string(s.stars);
    std::string rows;
    std::string marks;
    for (const editing::RowShown& r : s.rows) {
        rows += (rows.empty() ? "" : " | ") + rowForm(r.row);
        marks += r.mark == DrawMark::Pass ? "✓" : r.mark == DrawMark::Fail ? "✗" : "";
    }
    d["rows"] = rows;
    d["marks"] = marks;
    d["verdict"] = s.drawVerdict;
    d["union"] = std::string(onOff(s.unionOfRetained.checked)) + " " +
                 (s.unionOfRetained.enabled ? "enabled" : "disabled");
    d["complement"] = onOff(s.complement.checked);
    d["group"] = onOff(s.group.checked);
    d["tolerance"] = std::to_string(s.toleranceLow) + "-" + std::to_string(s.toleranceHigh) + "/" +
                     std::to_string(s.toleranceMax) + " " +
                     (s.toleranceEnabled ? "enabled" : "disabled");
    d["result"] = s.result == ResultState::Current ? "current"
                  : s.result == ResultState::Stale ? "stale"
                                                   : "none";
    d["count"] = s.countText;
    d["undo"] = s.canUndo ? "yes" : "no";
    d["redo"] = s.canRedo ? "yes" : "no";
    d["notice"] = s.notice;
    return d;
}

// Each expected line that `seen` does not match, as "key: expected X, seen Y".
inline std::vector<std::string> mismatches(const EditStep& step,
                                           const std::map<std::string, std::string>& seen) {
    std::vector<std::string> out;
    for (const auto& [key, value] : step.expected) {
        const auto found = seen.find(key);
        if (found == seen.end()) {
            out.push_back(key + ": not shown");
        } else if (found->second != value) {
            out.push_back(key + ": expected \"" + value + "\", seen \"" + found->second + "\"");
        }
    }
    return out;
}

// "figure keep|drop 定位 P:D ..." or "figure keep|drop CATEGORY VALUE ..." as the editor's action.
inline editing::AddFigureRow figureRow(const std::vector<std::string>& words) {
    editing::AddFigureRow row;
    row.retain = words.at(1) == "keep";
    if (words.at(2) == "定位") {
        for (std::size_t i = 3; i < words.size(); ++i) {
            const std::size_t colon = words[i].find(':');
            row.digits.push_back(
                {std::stoi(words[i].substr(0, colon)), std::stoi(words[i].substr(colon + 1))});
        }
        return row;
    }
    for (const stats::Category category : stats::kCategories) {
        if (stats::categoryName(category) == words[2]) {
            row.category = category;
        }
    }
    if (!row.category) {
        throw std::runtime_error("no such category: " + words[2]);
    }
    row.values.assign(words.begin() + 3, words.end());
    return row;
}

// An action's words: "repeat N ACTION" is ACTION N times.
inline std::vector<std::string> actionWords(const std::string& action) {
    std::istringstream in(action);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

} // namespace zorvane::edit_scripts

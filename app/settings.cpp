/*
 * Reads the skin index at start-up: readSkinIndex lets configFilePath pick config.ini,
 * readSkinIndexFile reads it with a size limit, iniValue finds the key in its text, and
 * leadingInteger turns the value into an int. A missing or unreadable file falls back to
 * kDefaultSkin. Parsing works on string views over the read text and copies only the value it
 * returns.
 */
#include "app/settings.h"

#include "files/file_io.h"
#include "ui/user_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <climits>

namespace zorvane::app {

namespace {

// Dropping CR as well lets files with Windows line ends parse, since lines are split on LF alone.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string iniValue(std::string_view iniText, std::string_view section, std::string_view key,
                     std::string_view fallback) {
    // A UTF-8 byte-order mark would otherwise keep the first header from starting with '['.
    if (iniText.starts_with("\xEF\xBB\xBF")) {
        iniText.remove_prefix(3);
    }
    bool inSection = false;
    bool sectionSeen = false;
    while (!iniText.empty()) {
        const std::size_t end = iniText.find('\n');
        std::string_view line = trimmed(iniText.substr(0, end));
        iniText = end == std::string_view::npos ? std::string_view() : iniText.substr(end + 1);
        // A header without ']' takes the rest of the line as its name. Once the wanted section is
        // entered, the next header of any name ends the search.
        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            const std::string_view name = trimmed(
                line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            if (inSection) {
                break; // the first section of that name is the one read
            }
            inSection = !sectionSeen && sameName(name, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection) {
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines without '=' are skipped; the first matching key returns, so a repeated key keeps
        // its first value.
        if (equals == std::string_view::npos || !sameName(trimmed(line.substr(0, equals)), key)) {
            continue;
        }
        std::string_view value = trimmed(line.substr(equals + 1));
        // Only a matching pair goes: "7" gives 7, while a lone quote stays as written.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return std::string(value);
    }
    return std::string(fallback);
}

// Examples: "12px" gives 12, "-3" gives -3, "abc" and "-" give 0.
int leadingInteger(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Capping at INT_MAX + 1 stops long digit runs from overflowing long long and still lets
        // "-2147483648" reach INT_MIN after negation.
        value = std::min(value * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    value = negative ? -value : value;
    return static_cast<int>(
        std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

QString configFilePath(const QString& programDirectory, bool programDirectoryWritable,
                       const QString& userConfigDirectory) {
    const QString beside = QDir(programDirectory).filePath(kConfigFileName);
    // Any entry of that name counts as present, a FIFO or a directory too: a portable copy
    // keeps to its own folder whatever it finds there.
    if (programDirectoryWritable || QFileInfo(beside).exists() || QFileInfo(beside).isSymLink() ||
        userConfigDirectory.isEmpty()) {
        return beside;
    }
    return QDir(userConfigDirectory).filePath(kConfigFileName);
}

int readSkinIndexFile(const QString& path) {
    const files::ReadResult read =
        files::readFile(ui::localFileName(path), {.regularOnly = true, .limit = kConfigReadLimit});
    if (!read.ok()) {
        return leadingInteger(kDefaultSkin);
    }
    // A key that is present but has no leading digits in its value gives 0, not the default.
    return leadingInteger(iniValue(*read, kSkinSection, kSkinKey, kDefaultSkin));
}

int readSkinIndex(const QString& programDirectory) {
    const QFileInfo directory(programDirectory);
    return readSkinIndexFile(
        configFilePath(programDirectory, directory.isDir() && directory.isWritable(),
                       QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
}

} // namespace zorvane::app

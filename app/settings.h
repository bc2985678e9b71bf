#pragma once
// The program's one setting: the skin index, read once at start-up from config.ini in the
// directory that holds the program (section "pz", key "pf", default "10"). An installed copy,
// whose directory the user cannot write and which holds no config.ini, reads the one in the
// user's configuration folder instead. Nothing is written.
//
// Only a regular file is read, and only its first 64 KB: a FIFO, a device or a huge file can
// neither hold up start-up nor be read whole; any of them gives the default skin.

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvane::app {

constexpr const char* kConfigFileName = "config.ini";
constexpr const char* kSkinSection = "pz";
constexpr const char* kSkinKey = "pf";
constexpr const char* kDefaultSkin = "10";
constexpr std::size_t kConfigReadLimit = 64 * 1024;

// The value of `key` in `[section]` of an INI text, read as INI files are usually read: names
// compared without case, blanks around names and values dropped, one pair of matching quotes
// removed; the first such section and key count. `fallback` when the section or key is missing;
// a key written with nothing after "=" gives the empty text.
std::string iniValue(std::string_view iniText, std::string_view section, std::string_view key,
                     std::string_view fallback);

// The leading decimal number of `text` (optional sign, then digits); 0 when there is none.
// Values beyond the int range are clamped.
int leadingInteger(std::string_view text);

// The config.ini start-up reads: the one in `programDirectory`, unless that directory is not
// writable and holds none; then the one in `userConfigDirectory` (when it is known).
QString configFilePath(const QString& programDirectory, bool programDirectoryWritable,
                       const QString& userConfigDirectory);

// The skin index from the config file at `path`; a missing, unreadable or irregular file gives 10.
int readSkinIndexFile(const QString& path);

// The skin index for a program in `programDirectory`: its config file as chosen above, with the
// user's configuration folder of QStandardPaths::AppConfigLocation.
int readSkinIndex(const QString& programDirectory);

} // namespace zorvane::app

#pragma once
// The program's one setting: the skin index, read once at start-up from config.ini in the
// directory that holds the program (section "pz", key "pf", default "10"). Nothing is written.

#include <QString>

#include <string>
#include <string_view>

namespace zorvane::app {

constexpr const char* kConfigFileName = "config.ini";
constexpr const char* kSkinSection = "pz";
constexpr const char* kSkinKey = "pf";
constexpr const char* kDefaultSkin = "10";

// The value of `key` in `[section]` of an INI text, read as INI files are usually read: names
// compared without case, blanks around names and values dropped, one pair of matching quotes
// removed; the first such section and key count. `fallback` when the section or key is missing;
// a key written with nothing after "=" gives the empty text.
std::string iniValue(std::string_view iniText, std::string_view section, std::string_view key,
                     std::string_view fallback);

// The leading decimal number of `text` (optional sign, then digits); 0 when there is none.
// Values beyond the int range are clamped.
int leadingInteger(std::string_view text);

// The skin index from `directory`/config.ini; a missing or unreadable file gives 10.
int readSkinIndex(const QString& directory);

} // namespace zorvane::app

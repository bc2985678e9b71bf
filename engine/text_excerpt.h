#pragma once
// Texts quoted back to the user in messages come from files and command lines the program does
// not control: a row of megabytes, binary bytes, control characters. An excerpt keeps a message
// short and printable.

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvane {

// The length of the well-formed UTF-8 sequence at the start of `text` (1 to 4 bytes: no overlong
// forms, surrogates or code points past U+10FFFF), or 0 when there is none.
std::size_t utf8SequenceLength(std::string_view text);

// At most `maxCharacters` characters of `text`, followed by "…" when it was longer. Bytes that
// are not UTF-8 become U+FFFD "�"; control characters become a space.
std::string textExcerpt(std::string_view text, std::size_t maxCharacters = 60);

} // namespace zorvane

#pragma once
// The bytes of a history file as UTF-8 text. Players' files come from spreadsheets, web pages and
// old Windows programs: UTF-8 with or without a byte order mark, UTF-16 with one, or GB18030
// (GBK is a part of it). Binary data and files that mix encodings are refused by name, never
// read as garbled text.

#include "draws/draw_import.h"
#include "files/result.h"

#include <string>
#include <string_view>

namespace zorvane::draws {

struct DecodedText {
    std::string text;     // UTF-8, without a byte order mark, full-width digits and separators
                          // made ASCII
    std::string encoding; // "UTF-8", "UTF-16", "GB18030"
};

// Decodes `bytes` as `encoding` asks (Guess: UTF-16 by its byte order mark, else UTF-8 when
// valid, else GB18030). Fails, naming the problem and where it helps the line, for binary data
// (NUL or control bytes), bytes that no encoding reads, and text of which a part is UTF-8 and a
// part is not.
files::Result<DecodedText> decodeText(std::string_view bytes, Encoding encoding = Encoding::Guess);

// `text` (UTF-8) with the full-width digits, comma, semicolon, bar, 、 and space as their ASCII
// forms ("、" as a comma). Other characters are kept.
std::string withAsciiForms(std::string_view text);

// Whether `text` is well-formed UTF-8.
bool isUtf8(std::string_view text);

} // namespace zorvane::draws

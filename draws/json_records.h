#pragma once
// The records of a JSON history: the objects of the top-level array, or of the first member
// array of the top-level object that holds any. Used by the draw reader (draws/draw_import.h)
// only.
//
// A field's value is its text: a string as it is, a number as written, an array of plain values
// joined by commas ([1,2,3,4,5]); an object inside a record is no value. Every record has one
// value per field name, in the order the names were first met ("" where it has none).

#include "files/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvane::draws::importing {

struct JsonRecords {
    std::vector<std::string> header; // the field names
    std::vector<std::vector<std::string>> records;
};

// Whether `text` would be read as JSON: its first character past white space opens an array or
// an object.
bool looksLikeJson(std::string_view text);

// The records of `text`. Fails, naming what is wrong, for JSON nested deeper than 16 levels
// (refused before parsing), a record of more than 256 fields, text that is no JSON (with the
// line near the error) and JSON without an array of objects.
files::Result<JsonRecords> jsonRecords(std::string_view text);

} // namespace zorvane::draws::importing

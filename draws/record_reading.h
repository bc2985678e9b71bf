#pragma once
// One record of a history read as a draw, once its columns are settled. Used by the draw reader
// (draws/draw_import.h) only. The reader keeps what it needs between records and fills the
// caller's ReadLine in place, so that reading a file allocates nothing per record.

#include "draws/draw_import.h"
#include "draws/import_fields.h"

#include <string>
#include <vector>

namespace zorvane::draws::importing {

class RecordReader {
public:
    // `names`: a JSON history's field names, for messages; null for lines of text.
    RecordReader(const Columns& columns, const ImportOptions& options,
                 const std::vector<std::string>* names);

    // Reads `fields` into `out` (all of it set: entry, label; not the line). False, with
    // `reason` in the user's words, when the record holds no draw the options take.
    bool read(const Fields& fields, ReadLine& out, std::string& reason);

private:
    bool readByColumns(const Fields& f, ReadLine& out, std::string& reason);
    bool readAtEnd(const Fields& all, ReadLine& out, std::string& reason);
    bool takeDraw(ReadLine& out, std::string& reason);

    Columns columns_;
    ImportOptions options_;
    const std::vector<std::string>* names_;
    Fields present_;     // a record's fields that are not empty
    std::string digits_; // the draw's digits as written
};

} // namespace zorvane::draws::importing

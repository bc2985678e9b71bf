#include "cli/commands.h"

#include <ostream>

namespace zorvane::cli {

int runMerge(const Arguments&, std::istream&, std::ostream&, std::ostream& err) {
    err << "zorvane-cli merge: not available yet\n";
    return kUsageError;
}

int runConvert(const Arguments&, std::istream&, std::ostream&, std::ostream& err) {
    err << "zorvane-cli convert: not available yet\n";
    return kUsageError;
}

} // namespace zorvane::cli

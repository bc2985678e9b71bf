#pragma once
// The repeat filters (重号, kind 301) and the consecutive filters (连号, kind 401), two to five
// stars.
//
// Both read RepeatArgs {stars, countCode, positions, values}:
//   countCode  0 none, 2 ... 5 the size of the largest group (or run), -1 two pairs (two runs of
//              two), -2 three and a pair (a run of three and a run of two), stars + 1 (4 at two
//              stars) "含重" / "含连": any repeat (any run);
//   positions  position digits 1 ... stars in the order written, e.g. "13";
//   values     value digits; a digit is selected when its character occurs there, anything else
//              is ignored.
// A position string holding anything but the positions of the star count selects no number.
//
// Consecutive digits differ by 1 or are 0 and 9: the digits form a circle. The different digits
// of a number split into runs, maximal arcs of that circle; the run value of a number is the size
// of its largest run when it is at least 2, else 0.

#include "engine/star_set.h"

#include <string>

namespace zorvane {

struct RepeatArgs {
    int stars = 0;
    int countCode = 0;
    std::string positions;
    std::string values;
};

// The numbers of args.stars whose repeated digits match the condition; ascending.
StarSet repeatFilter(const RepeatArgs& args);

// The numbers of args.stars whose runs of consecutive digits match the condition; ascending.
StarSet consecutiveFilter(const RepeatArgs& args);

} // namespace zorvane

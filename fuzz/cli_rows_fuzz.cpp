// The command line's reading of condition rows (generate --rows -): the input is the rows file,
// after one byte that picks the star count and the options. A run either refuses with a message
// (status 2 for a malformed line, 1 for a row its kind cannot read) and prints nothing, or prints
// a whole, ascending list and, with --count, that list's count.

#include "cli/commands.h"
#include "fuzz/invariants.h"

#include <cstdint>
#include <sstream>

using namespace zorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const int stars = 2 + data[0] % 3; // up to four stars, so that a run stays short
    cli::Arguments args = {"--stars", std::to_string(stars), "--rows", "-"};
    if ((data[0] & 0x10) != 0) {
        args.push_back("--union");
    }
    if ((data[0] & 0x20) != 0) {
        args.push_back("--complement");
    }
    if ((data[0] & 0x40) != 0) {
        args.push_back("--group");
    }
    const std::string rows(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::istringstream in(rows);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::runCommand("generate", args, in, out, err);
    if (status != cli::kSuccess) {
        fuzz::check(status == cli::kUsageError || status == cli::kRefused,
                    "a bad rows file is a usage error or a refused row", err.str());
        fuzz::check(out.str().empty() && !err.str().empty(),
                    "a refusal says why and prints nothing", err.str());
        return 0;
    }
    fuzz::check(err.str().empty(), "a success says nothing on stderr", err.str());
    const std::vector<std::string_view> numbers = fuzz::ascendingRecords(out.str(), stars);

    args.push_back("--count");
    std::istringstream again(rows);
    std::ostringstream counted;
    std::ostringstream countErr;
    fuzz::check(cli::runCommand("generate", args, again, counted, countErr) == cli::kSuccess,
                "--count succeeds where the list does", countErr.str());
    fuzz::check(counted.str() == std::to_string(numbers.size()) + "注\n",
                "--count prints the list's count", counted.str());
    return 0;
}

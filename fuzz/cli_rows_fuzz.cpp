// The command line's reading of condition rows (generate --rows -): the input is the rows file,
// after one byte that picks the star count and the options. A run either refuses with a message
// (status 2 for a malformed line, 1 for a row its kind cannot read) and prints nothing, or prints
// a whole, ascending list and, with --count, that list's count.

#include "cli/commands.h"
#include "fuzz/invariants.h"

#include <cstdint>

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

    const cli::StandardInput in{rows};
    std::string out;
    std::string err;
    ListWriter outWriter = ListWriter::toString(out);
    ListWriter errWriter = ListWriter::toString(err);
    const int status = cli::runCommand("generate", args, in, outWriter, errWriter);
    if (status != cli::kSuccess) {
        fuzz::check(status == cli::kUsageError || status == cli::kRefused,
                    "a bad rows file is a usage error or a refused row", err);
        fuzz::check(out.empty() && !err.empty(), "a refusal says why and prints nothing", err);
        return 0;
    }
    fuzz::check(err.empty(), "a success says nothing on stderr", err);
    const std::vector<std::string_view> numbers = fuzz::ascendingRecords(out, stars);

    args.push_back("--count");
    std::string counted;
    std::string countErr;
    ListWriter countedWriter = ListWriter::toString(counted);
    ListWriter countErrWriter = ListWriter::toString(countErr);
    fuzz::check(cli::runCommand("generate", args, in, countedWriter, countErrWriter) ==
                    cli::kSuccess,
                "--count succeeds where the list does", countErr);
    fuzz::check(counted == std::to_string(numbers.size()) + "注\n",
                "--count prints the list's count", counted);
    return 0;
}

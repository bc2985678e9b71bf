// The backtest command: after one byte that picks the star count and the positions, the input is
// a history on standard input. The command either refuses with a message and prints nothing, or
// prints one line per draw and a summary that agrees with them.

#include "cli/commands.h"
#include "fuzz/invariants.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace zorvane;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const int stars = 2 + data[0] % 2; // two or three stars keep a run short
    static const char* const kPositions[] = {"前", "后", "中"};
    cli::Arguments args = {"--stars",
                           std::to_string(stars),
                           "--history",
                           "-",
                           "--positions",
                           kPositions[(data[0] >> 1) % (stars == 3 ? 3 : 2)],
                           "keep:201:复式 13579,0123456789,0123456789"};
    if (stars == 2) {
        args.back() = "keep:201:复式 13579,0123456789";
    }
    const cli::StandardInput in{std::string(reinterpret_cast<const char*>(data) + 1, size - 1)};
    std::string out;
    std::string err;
    ListWriter outWriter = ListWriter::toString(out);
    ListWriter errWriter = ListWriter::toString(err);
    const int status = cli::runCommand("backtest", args, in, outWriter, errWriter);
    if (status != cli::kSuccess) {
        fuzz::check(status == cli::kUsageError || status == cli::kRefused,
                    "a refusal is a usage error or a refused history", err);
        fuzz::check(out.empty() && err.starts_with("zorvane-cli backtest: "),
                    "a refusal says why and prints nothing", err);
        return 0;
    }
    const std::vector<std::string> lines = linesOf(out);
    fuzz::check(!lines.empty() && lines.back().starts_with("summary\t"), "a summary ends it", out);
    std::size_t hits = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool hit = line.ends_with("\thit");
        fuzz::check(hit || line.ends_with("\tmiss"), "each draw line is a hit or a miss", line);
        hits += hit ? 1 : 0;
    }
    const std::size_t draws = lines.size() - 1;
    const std::string universe = stars == 2 ? "100" : "1000";
    const std::string covered = stars == 2 ? "50" : "500";
    fuzz::check(lines.back() == "summary\t" + std::to_string(hits) + "/" + std::to_string(draws) +
                                    "\t" + covered + "/" + universe,
                "the summary counts the draw lines", out);
    return 0;
}

#pragma once
// The subcommands of zorvane-cli. Each takes the arguments after its name, writes its result to
// `out` and its messages to `err`, and returns the exit status:
// 0 success, 1 a refused operation or a result that could not be written, 2 a usage error or an
// input that cannot be read.

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

namespace zorvane::cli {

constexpr int kSuccess = 0;
constexpr int kRefused = 1;
constexpr int kUsageError = 2;

using Arguments = std::vector<std::string>;

int runGenerate(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err);
int runMerge(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err);
int runCheck(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err);
int runBacktest(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err);
int runConvert(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err);

// Whole contents of a file, or of `in` for "-", without a leading byte order mark, at most
// `limit` bytes of it. Returns false and says why in `reason` when it cannot be read (a
// directory, a read error, a closed input).
bool readInput(const std::string& path, std::istream& in, std::string& contents,
               std::string& reason, std::size_t limit = std::numeric_limits<std::size_t>::max());

// The messages for an input that cannot be read: "无法读取 FILE：REASON", and for "-" given
// more than once.
std::string cannotRead(const std::string& path, const std::string& reason);
std::string stdinTwice();

// Flushes the result; when it could not be written, says why on `err`. Returns the exit status.
int finishOutput(std::ostream& out, std::ostream& err);

} // namespace zorvane::cli

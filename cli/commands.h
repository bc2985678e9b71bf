#pragma once
// The subcommands of zorvane-cli. Each takes the arguments after its name, writes its result to
// `out` and its messages to `err`, and returns the exit status:
// 0 success, 1 a refused operation, 2 a usage error.

#include <iosfwd>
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

// Whole contents of a file, or of `in` for "-". Returns false when it cannot be read.
bool readInput(const std::string& path, std::istream& in, std::string& contents);

} // namespace zorvane::cli

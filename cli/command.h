#pragma once
// How a zorvane-cli command is made: a class with its name, summary, options and run, registered
// in the one table of commands (commands.h). The options are the only description of a command's
// arguments: the parser, the usage lines and the help are all built from them. Every error and
// warning goes out through reportError(), as "zorvane-cli COMMAND: message".
//
// Exit status: 0 success, 1 a refused operation or a result that could not be written, 2 a usage
// error or an input that cannot be read.

#include "engine/list_writer.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvane::cli {

constexpr int kSuccess = 0;
constexpr int kRefused = 1;
constexpr int kUsageError = 2;

using Arguments = std::vector<std::string>;

// One option of a command, or (a name without a leading "--") the command's plain arguments.
struct Option {
    enum class Use { Optional, Required, Repeatable };
    std::string_view name;  // "--stars", or an argument's placeholder such as "A_FILE B_FILE"
    std::string_view value; // the value's placeholder ("N"); empty for a flag or plain arguments
    std::string_view help;
    Use use = Use::Optional;
    bool input = false; // names a file to read, "-" for standard input
};

// A command's arguments as its options read them.
class ParsedArguments {
public:
    // The value of a single-valued option, or nullptr when it is not given.
    const std::string* value(std::string_view option) const;
    // Every value of a repeatable option, in order.
    std::vector<std::string> values(std::string_view option) const;
    // Whether a flag (or an option) is given.
    bool has(std::string_view option) const;
    // The plain arguments, in order.
    const std::vector<std::string>& plain() const { return plain_; }

    // Reads `args` for `options`. Throws CommandError (kUsageError) for an unknown option, a
    // missing value, a single-valued option given twice or standard input named more than once.
    static ParsedArguments parse(const Arguments& args, std::span<const Option> options);

private:
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<std::string> plain_;
};

// A command that cannot go on: the table's runner reports `what()` through reportError() and
// exits with `status()`.
class CommandError : public std::runtime_error {
public:
    CommandError(int status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

[[noreturn]] void usageError(const std::string& message); // kUsageError
[[noreturn]] void refuse(const std::string& message);     // kRefused

// Writes `message` to `err` with "zorvane-cli COMMAND: " before each of its lines
// ("zorvane-cli: " when there is no command), and hands it on at once.
void reportError(ListWriter& err, std::string_view command, std::string_view message);

// What "-" names: the program's own standard input (descriptor 0), unless a text stands in for
// it (the fuzz targets).
struct StandardInput {
    std::optional<std::string> text;
};

// What a command reads and writes. The program's streams are written through ListWriter, not
// iostreams: a command line that never touches a locale starts near the cost of an empty program.
struct CommandStreams {
    std::string_view command;
    const StandardInput& in;
    ListWriter& out;
    ListWriter& err;

    // A note that does not stop the command, through reportError().
    void warn(std::string_view message) const { reportError(err, command, message); }
};

class Command {
public:
    virtual ~Command() = default;
    virtual std::string_view name() const = 0;
    // One sentence or two: what the command does and what it prints.
    virtual std::string_view summary() const = 0;
    virtual std::span<const Option> options() const = 0;
    // Runs with arguments read by its options. Throws CommandError when it cannot go on.
    virtual void run(const ParsedArguments& args, const CommandStreams& io) const = 0;
};

// Whole contents of a file, or of `in` for "-", without a leading byte order mark, under the
// files' reading rule with `limit` (one of the files' limits). Throws CommandError
// ("无法读取 FILE：REASON"): kRefused for an input over the limit, kUsageError for one that cannot
// be read (missing, a folder, a FIFO or device, a read error, a closed input).
std::string readInput(const std::string& path, const StandardInput& in, std::size_t limit);

// Flushes a command's result once the command has run (the table's runner does); when it could
// not all be written, throws CommandError (kRefused) saying why, and that what went out is
// incomplete when part of it did. A command writes its result only once it is complete.
void finishResult(ListWriter& writer);

} // namespace zorvane::cli

#pragma once
// The commands of zorvane-cli, one class each, and the table that lists them. The help, the usage
// shown on an error and the dispatch all come from the table.

#include "cli/command.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cli {

// generate: the run of a scheme, every surviving number printed (the main window's 组号).
class GenerateCommand final : public Command {
public:
    std::string_view name() const override { return "generate"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// check: one draw against each row of a scheme and against its result.
class CheckCommand final : public Command {
public:
    std::string_view name() const override { return "check"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// backtest: a scheme played over a history of draws.
class BacktestCommand final : public Command {
public:
    std::string_view name() const override { return "backtest"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// merge: two lists combined as the merge tool does.
class MergeCommand final : public Command {
public:
    std::string_view name() const override { return "merge"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// convert: shorter numbers turned into the longer numbers that hold them.
class ConvertCommand final : public Command {
public:
    std::string_view name() const override { return "convert"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// The draws commands keep the player's draw book (开奖数据), by default the window's own book in
// the data folder, another with --book FILE. Each is named by two words: "draws import".

// draws import: a history file read into the book.
class DrawsImportCommand final : public Command {
public:
    std::string_view name() const override { return "draws import"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// draws list: the book's entries.
class DrawsListCommand final : public Command {
public:
    std::string_view name() const override { return "draws list"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// draws add: one draw typed by the player.
class DrawsAddCommand final : public Command {
public:
    std::string_view name() const override { return "draws add"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// draws remove: one draw taken out.
class DrawsRemoveCommand final : public Command {
public:
    std::string_view name() const override { return "draws remove"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// draws check: the continuity check.
class DrawsCheckCommand final : public Command {
public:
    std::string_view name() const override { return "draws check"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// draws export: the book as CSV.
class DrawsExportCommand final : public Command {
public:
    std::string_view name() const override { return "draws export"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// stats: the 走势 figures of a window of the draw book, each beside its chance baseline.
class StatsCommand final : public Command {
public:
    std::string_view name() const override { return "stats"; }
    std::string_view summary() const override;
    std::span<const Option> options() const override;
    void run(const ParsedArguments& args, const CommandStreams& io) const override;
};

// The book a draws command or a backtest uses: --book FILE, else the window's book in the data
// folder ($XDG_DATA_HOME/Zorvane, or ~/.local/share/Zorvane, as the window finds it). A usage
// error when there is no data folder to find.
std::string bookPath(const ParsedArguments& args);
inline constexpr Option kBookOption{
    "--book", "FILE",
    "the draw book to use; by default the window's own, draws.txt in the data folder "
    "($XDG_DATA_HOME/Zorvane, else ~/.local/share/Zorvane)"};

// The columns `text` takes on a terminal: wide (CJK and full-width) characters take two.
std::size_t columnsOf(std::string_view text);

// Every command, in the order the help lists them.
const std::vector<std::unique_ptr<Command>>& commands();

// The command named `name`, or nullptr.
const Command* findCommand(std::string_view name);

// The synopsis of every command (shown with a usage error), and the whole help: the synopsis,
// then each command's summary and options.
std::string usageText();
std::string helpText();

// Runs `command` with `args`: parses them by its options, runs it and reports any error through
// reportError(). A command of two words takes its second word from the front of `args`. An
// unknown command is a usage error. Returns the exit status.
int runCommand(std::string_view command, const Arguments& args, const StandardInput& in,
               ListWriter& out, ListWriter& err);

} // namespace zorvane::cli

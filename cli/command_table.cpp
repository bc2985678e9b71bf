/*
 * Builds the command table once and drives everything from it: findCommand looks names up in it,
 * usageText and helpText lay out each command's synopsis, summary and options through wrapped, and
 * runCommand sends a name and its arguments to the matching command. Two-word commands such as the
 * draws family are found by joining the name with the first argument. Widths come from columnsOf
 * so that wide characters line up. A CommandError thrown by a command becomes a message on err and
 * the exit status it carries.
 */
#include "cli/commands.h"

#include <algorithm>
#include <new>

namespace zorvane::cli {

namespace {

// A wrapped line stays within this many columns; only a first word, or a word that alone overruns
// it, goes past.
constexpr std::size_t kHelpWidth = 100;
// Option help starts at this column; a label with too little room before it sends the help to the
// next line (see helpText).
constexpr std::size_t kLabelWidth = 18; // "  --history FILE  " and its like

// `words` laid out from column `start` up to kHelpWidth; a line that runs over goes on at
// `indent`. Words are the pieces between spaces.
std::string wrapped(std::string_view words, std::size_t start, std::size_t indent) {
    std::string text;
    std::size_t column = start;
    bool first = true;
    while (!words.empty()) {
        const std::size_t space = words.find(' ');
        const std::string_view word = words.substr(0, space);
        words.remove_prefix(space == std::string_view::npos ? words.size() : space + 1);
        // Two spaces in a row, or a leading or trailing space, give an empty piece, which is
        // skipped without a separator.
        if (word.empty()) {
            continue;
        }
        const std::size_t width = columnsOf(word);
        // The first word never breaks. Example: at column 95 a 5-column word gives 95+1+5 = 101 >
        // 100, so it starts a new line at `indent`.
        if (!first && column + 1 + width > kHelpWidth) {
            text += '\n';
            text.append(indent, ' ');
            column = indent;
        } else if (!first) {
            text += ' ';
            ++column;
        }
        text += word;
        column += width;
        first = false;
    }
    return text;
}

// "--stars N", or the plain arguments' placeholder.
std::string label(const Option& option) {
    std::string text(option.name);
    if (!option.value.empty()) {
        text += ' ';
        text += option.value;
    }
    return text;
}

// The option as the synopsis shows it: bare when required, in brackets when optional, with "..."
// when it may be given more than once.
std::string synopsisPart(const Option& option) {
    const std::string text = label(option);
    switch (option.use) {
    case Option::Use::Required:
        return text;
    case Option::Use::Optional:
        return "[" + text + "]";
    case Option::Use::Repeatable:
        return "[" + text + " ...]";
    }
    return text;
}

std::string synopsis(const Command& command) {
    const std::string head = "  zorvane-cli " + std::string(command.name());
    std::string parts;
    for (const Option& option : command.options()) {
        // Spaces inside one part must not be broken, so they travel as no-break markers.
        std::string part = synopsisPart(option);
        std::replace(part.begin(), part.end(), ' ', '\x1F');
        parts += part + ' ';
    }
    // Parts are wrapped from just past the head, so continuation lines align under the first
    // option; the trailing space after the last part only gives an empty piece. Example: '
    // zorvane-cli generate' is 22 columns, so the parts start at 23.
    std::string text = head + ' ' + wrapped(parts, columnsOf(head) + 1, columnsOf(head) + 1);
    std::replace(text.begin(), text.end(), '\x1F', ' ');
    return text + '\n';
}

} // namespace

// Steps by the length the lead byte gives (below 0x80 one byte, below 0xE0 two, below 0xF0 three,
// else four) and counts three- and four-byte sequences as two columns. Example: 'ab万' is 1+1+3
// bytes and 1+1+2 = 4 columns.
std::size_t columnsOf(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        columns += length >= 3 ? 2 : 1;
        i += length;
    }
    return columns;
}

const std::vector<std::unique_ptr<Command>>& commands() {
    // A function-local static, built on the first call only, so pointers returned by findCommand
    // stay valid for the rest of the program.
    static const std::vector<std::unique_ptr<Command>> kCommands = [] {
        std::vector<std::unique_ptr<Command>> table;
        table.push_back(std::make_unique<GenerateCommand>());
        table.push_back(std::make_unique<CheckCommand>());
        table.push_back(std::make_unique<BacktestCommand>());
        table.push_back(std::make_unique<StatsCommand>());
        table.push_back(std::make_unique<MergeCommand>());
        table.push_back(std::make_unique<ConvertCommand>());
        table.push_back(std::make_unique<DrawsImportCommand>());
        table.push_back(std::make_unique<DrawsListCommand>());
        table.push_back(std::make_unique<DrawsAddCommand>());
        table.push_back(std::make_unique<DrawsRemoveCommand>());
        table.push_back(std::make_unique<DrawsCheckCommand>());
        table.push_back(std::make_unique<DrawsExportCommand>());
        return table;
    }();
    return kCommands;
}

const Command* findCommand(std::string_view name) {
    for (const auto& command : commands()) {
        if (command->name() == name) {
            return command.get();
        }
    }
    return nullptr;
}

std::string usageText() {
    std::string text = "usage:\n";
    for (const auto& command : commands()) {
        text += synopsis(*command);
    }
    text += "  zorvane-cli --help | --version\n";
    return text;
}

std::string helpText() {
    std::string text = usageText();
    for (const auto& command : commands()) {
        const std::string name(command->name());
        // The summary's first line starts after 'name: ' and its continuations go to column 0;
        // name.size() counts bytes, which equals columns for the ASCII names in the table.
        text += '\n' + name + ": " + wrapped(command->summary(), name.size() + 2, 0) + '\n';
        for (const Option& option : command->options()) {
            std::string line = "  " + label(option);
            // The label plus two spaces must fit within kLabelWidth. Example: '  --history FILE'
            // is 16 bytes, 16+2 = 18 is not over 18, so it gets 2 spaces of padding; '
            // --positions P' is 15 and gets 3.
            if (line.size() + 2 > kLabelWidth) {
                line += '\n';
                line.append(kLabelWidth, ' ');
            } else {
                line.append(kLabelWidth - line.size(), ' ');
            }
            text += line + wrapped(option.help, kLabelWidth, kLabelWidth) + '\n';
        }
    }
    text += "\n--help: print this help.  --version: print the version.\n"
            "Exit status: 0 success, 1 a refused operation, 2 a usage error.\n";
    return text;
}

int runCommand(std::string_view name, const Arguments& given, const StandardInput& in,
               ListWriter& out, ListWriter& err) {
    const Command* command = findCommand(name);
    Arguments args = given;
    // Only when `name` alone matches nothing and the next argument is not an option is it joined
    // to `name`: 'draws list --last 5' becomes command 'draws list' with '--last 5'. An unknown
    // second word leaves `args` whole and falls to the error below.
    if (command == nullptr && !args.empty() && !args.front().starts_with("-")) {
        const std::string twoWords = std::string(name) + " " + args.front();
        if ((command = findCommand(twoWords)) != nullptr) {
            args.erase(args.begin());
        }
    }
    if (command == nullptr) {
        // The first word of two-word commands: the message names the second words it takes.
        const std::string first = std::string(name) + " ";
        // Collects, joined by '、', the second words of each command whose name begins with `name`
        // and a space; empty means `name` is no first word at all.
        std::string seconds;
        for (const auto& c : commands()) {
            if (c->name().starts_with(first)) {
                seconds +=
                    (seconds.empty() ? "" : "、") + std::string(c->name().substr(first.size()));
            }
        }
        if (seconds.empty()) {
            reportError(err, {}, "没有命令 '" + std::string(name) + "'");
        } else if (given.empty() || given.front().starts_with("-")) {
            reportError(err, {}, std::string(name) + " 后面须给出 " + seconds + " 之一");
        } else {
            reportError(err, {},
                        "没有命令 '" + first + given.front() + "'，" + std::string(name) +
                            " 后面须给出 " + seconds + " 之一");
        }
        err.text(usageText());
        err.flush();
        return kUsageError;
    }
    const CommandStreams io{command->name(), in, out, err};
    try {
        command->run(ParsedArguments::parse(args, command->options()), io);
        // Reached only when run returns; a throw skips it, which is why commands that print before
        // refusing call finishResult themselves.
        finishResult(out);
    } catch (const CommandError& e) {
        reportError(err, command->name(), e.what());
        return e.status();
    } catch (const std::bad_alloc&) {
        // What a command buffered is never flushed: no part of a result goes out.
        reportError(err, command->name(), "内存不足");
        return kRefused;
    }
    return kSuccess;
}

} // namespace zorvane::cli

/*
 * Parses a command's arguments by its option table, and turns problems into CommandError with the
 * usage or refusal status. ParsedArguments keeps options as name/value pairs in the order given,
 * so value finds the first match and values collects all of them. Errors go out line by line with
 * the command prefix. readInput reads a file or standard input under a byte limit, and
 * finishResult flushes the result, mapping read and write failures to the two exit statuses.
 */
#include "cli/command.h"

#include "files/file_io.h"

#include <algorithm>
#include <cerrno>

namespace zorvane::cli {

namespace {

// A linear search by exact name. The returned pointer points into the caller's span and is valid
// as long as that span is.
const Option* optionNamed(std::span<const Option> options, std::string_view name) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const Option& o) { return o.name == name; });
    return found == options.end() ? nullptr : &*found;
}

std::string cannotRead(const std::string& path, const std::string& reason) {
    return "无法读取 " + path + "：" + reason;
}

} // namespace

// Returns the first value given for the name. parse keeps a single-valued option from appearing
// twice, so for those options it is the only value.
const std::string* ParsedArguments::value(std::string_view option) const {
    for (const auto& [name, value] : options_) {
        if (name == option) {
            return &value;
        }
    }
    return nullptr;
}

std::vector<std::string> ParsedArguments::values(std::string_view option) const {
    std::vector<std::string> all;
    for (const auto& [name, value] : options_) {
        if (name == option) {
            all.push_back(value);
        }
    }
    return all;
}

// A flag is stored with an empty value, so has works for flags and valued options alike.
bool ParsedArguments::has(std::string_view option) const {
    return value(option) != nullptr;
}

ParsedArguments ParsedArguments::parse(const Arguments& args, std::span<const Option> options) {
    ParsedArguments parsed;
    int stdinUses = 0;
    // Counts "-" only where the argument names an input. The second such use, for example "-"
    // given to two input options, is a usage error.
    const auto countStdin = [&](const std::string& given, bool input) {
        if (input && given == "-" && ++stdinUses > 1) {
            usageError(cannotRead("-", "标准输入只能读取一次"));
        }
    };
    // The plain arguments' entry is the first option without "--". A plain "-" counts as standard
    // input only if that entry exists and is marked as input.
    const auto plainOption = std::find_if(
        options.begin(), options.end(), [](const Option& o) { return !o.name.starts_with("--"); });
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Anything not starting with "--" is plain, including "-" and "-3".
        if (!a.starts_with("--")) {
            countStdin(a, plainOption != options.end() && plainOption->input);
            parsed.plain_.push_back(a);
            continue;
        }
        const Option* option = optionNamed(options, a);
        if (option == nullptr) {
            usageError("没有选项 '" + a + "'");
        }
        if (option->value.empty()) {
            // A flag given twice is kept once and is not an error.
            if (!parsed.has(a)) {
                parsed.options_.emplace_back(a, "");
            }
            continue;
        }
        // The value is always the next argument, even one beginning with "--". An option last on
        // the line has none.
        if (i + 1 >= args.size()) {
            usageError(a + " 后面缺少取值");
        }
        if (option->use != Option::Use::Repeatable && parsed.has(a)) {
            usageError(a + " 只能给一次");
        }
        countStdin(args[i + 1], option->input);
        // ++i consumes the value, so the loop does not read it again as a plain argument.
        parsed.options_.emplace_back(a, args[++i]);
    }
    return parsed;
}

void usageError(const std::string& message) {
    throw CommandError(kUsageError, message);
}

void refuse(const std::string& message) {
    throw CommandError(kRefused, message);
}

void reportError(ListWriter& err, std::string_view command, std::string_view message) {
    // For example, "a\nb" under check gives "zorvane-cli check: a" and "zorvane-cli check: b". A
    // trailing newline leaves an empty rest, which ends the loop without an empty prefixed line.
    // An empty message writes nothing but is still flushed.
    while (!message.empty()) {
        const std::size_t end = message.find('\n');
        err.text("zorvane-cli");
        if (!command.empty()) {
            err.character(' ');
            err.text(command);
        }
        err.text(": ");
        err.text(message.substr(0, end));
        err.character('\n');
        if (end == std::string_view::npos) {
            break;
        }
        message.remove_prefix(end + 1);
    }
    err.flush();
}

std::string readInput(const std::string& path, const StandardInput& in, std::size_t limit) {
    files::ReadResult read = std::string();
    if (path != "-") {
        read = files::readFile(path, limit);
    } else if (!in.text) {
        // The program's own standard input is read from its descriptor, so that a closed or
        // unreadable one is told apart from an empty one.
        read = files::readStandardInput(limit);
    } else if (in.text->size() > limit) {
        read = files::Failure{EFBIG, "标准输入超过 " + files::limitText(limit)};
    } else {
        *read = *in.text;
    }
    if (!read) {
        // An input too large is refused as a history over its limit always was; any other input
        // that cannot be read is a usage error.
        const std::string message = cannotRead(path, read.reason());
        // An EFBIG failure, from the limit, is a refusal. Every other failure is a usage error.
        if (read.error() == EFBIG) {
            refuse(message);
        }
        usageError(message);
    }
    // The buffer read is handed on as it is: only a byte order mark is cut from its front.
    std::string& contents = *read;
    // Erases from the front the difference between the whole text and the view without the mark.
    // That is zero when there is no mark; with a mark of k bytes, k bytes are erased.
    contents.erase(0, contents.size() - files::withoutByteOrderMark(contents).size());
    return std::move(contents);
}

// A successful flush returns. Otherwise the refusal names the write error, and says the output is
// incomplete when some of it had gone out.
void finishResult(ListWriter& writer) {
    if (writer.flush()) {
        return;
    }
    std::string message = "无法写出结果：" + files::writeErrorReason(writer.error());
    if (writer.written() > 0) {
        message += "（已写出的部分不完整）";
    }
    refuse(message);
}

} // namespace zorvane::cli

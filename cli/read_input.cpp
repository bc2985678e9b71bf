/*
 * Reads one input, either a file or "-" for standard input, up to a byte limit. It gives a reason
 * string on failure and strips a byte order mark on success. finishOutput turns the output
 * stream's state after a flush into the exit status.
 */
#include "cli/commands.h"

#include "files/file_io.h"

#include <cerrno>
#include <iostream>
#include <iterator>
#include <ostream>
#include <unistd.h>

namespace zorvane::cli {

bool readInput(const std::string& path, std::istream& in, std::string& contents,
               std::string& reason, std::size_t limit) {
    files::ReadResult read;
    if (path != "-") {
        read = files::readFile(path, {.limit = limit});
    } else if (in.rdbuf() == std::cin.rdbuf()) {
        // The program's own standard input is read from its descriptor, so that a closed or
        // unreadable one is told apart from an empty one.
        read = files::readDescriptor(STDIN_FILENO, limit);
    } else {
        char buffer[65536];
        // Each read asks for no more than the room left under `limit`.
        while (read.contents.size() < limit &&
               in.read(buffer, static_cast<std::streamsize>(
                                   std::min(sizeof buffer, limit - read.contents.size())))) {
            read.contents.append(buffer, static_cast<std::size_t>(in.gcount()));
        }
        read.contents.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Running out of input sets eof and fail, which are not errors here; only bad() counts as
        // a read failure, reported as EIO.
        read.error = in.bad() ? EIO : 0;
    }
    if (!read.ok()) {
        // EBADF on "-" means standard input is closed.
        reason = path == "-" && read.error == EBADF ? "标准输入已关闭"
                                                    : files::readErrorReason(read.error);
        return false;
    }
    const std::string_view text = files::withoutByteOrderMark(read.contents);
    contents.assign(text.begin(), text.end());
    return true;
}

std::string cannotRead(const std::string& path, const std::string& reason) {
    return "无法读取 " + path + "：" + reason;
}

std::string stdinTwice() {
    return cannotRead("-", "标准输入只能读取一次");
}

int finishOutput(std::ostream& out, std::ostream& err) {
    out.flush();
    if (out) {
        return kSuccess;
    }
    // When the stream failed without setting errno, EIO is used so the message still gives a
    // reason.
    const int error = errno;
    err << "无法写出结果：" << files::writeErrorReason(error == 0 ? EIO : error) << '\n';
    return kRefused;
}

} // namespace zorvane::cli

/*
 * Entry point of zorvane-cli. Help and version are answered here, and any other first argument is
 * handed to runCommand with the arguments after it. A missing command is a usage error, with the
 * usage text written to standard error.
 */
#include "cli/commands.h"
#include "engine/version.h"

#include <unistd.h>

namespace {

using namespace zorvane;
using namespace zorvane::cli;

// The status after writing `what` to standard output: a failed write is reported, not passed
// over.
int wroteAll(ListWriter& out, ListWriter& err, const char* what) {
    // The status rests on the flush, which reports whether everything written reached the
    // descriptor.
    if (out.flush()) {
        return kSuccess;
    }
    reportError(err, {}, std::string("无法写出") + what);
    return kRefused;
}

} // namespace

int main(int argc, char** argv) {
    ListWriter out = ListWriter::toDescriptor(STDOUT_FILENO);
    ListWriter err = ListWriter::toDescriptor(STDERR_FILENO);
    if (argc < 2) {
        reportError(err, {}, "缺少命令");
        err.text(usageText());
        err.flush();
        return kUsageError;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        out.text(helpText());
        return wroteAll(out, err, "帮助");
    }
    if (command == "--version") {
        out.text("zorvane-cli ");
        out.text(zorvane::kVersion);
        out.character('\n');
        return wroteAll(out, err, "版本号");
    }
    // argv + 2 skips the program name and the command word.
    return runCommand(command, Arguments(argv + 2, argv + argc), StandardInput{}, out, err);
}

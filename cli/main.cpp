#include "app/version.h"
#include "cli/commands.h"

#include <iostream>

namespace {

// The status after writing `what` to stdout: a failed write is reported, not passed over.
int wroteAll(const char* what) {
    if (std::cout) {
        return zorvane::cli::kSuccess;
    }
    zorvane::cli::reportError(std::cerr, {}, std::string("无法写出") + what);
    return zorvane::cli::kRefused;
}

} // namespace

int main(int argc, char** argv) {
    using namespace zorvane::cli;
    if (argc < 2) {
        reportError(std::cerr, {}, "缺少命令");
        std::cerr << usageText();
        return kUsageError;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << helpText() << std::flush;
        return wroteAll("帮助");
    }
    if (command == "--version") {
        std::cout << "zorvane-cli " << zorvane::kVersion << std::endl;
        return wroteAll("版本号");
    }
    return runCommand(command, Arguments(argv + 2, argv + argc), std::cin, std::cout, std::cerr);
}

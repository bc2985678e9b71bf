#include "cli/commands.h"

#include <iostream>

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  zorvane-cli generate --stars N [--union] [--complement] [--group] [--count]\n"
    "                       [ROW ...] [--rows FILE]\n"
    "      ROW is keep:KIND:TEXT or drop:KIND:TEXT; FILE holds one ROW per line, - is stdin\n"
    "  zorvane-cli merge --op intersection|union|a-minus-b|b-minus-a A_FILE B_FILE\n"
    "  zorvane-cli convert --item ITEM --groups G1,G2,... --hits H1,H2,... A_FILE\n";

} // namespace

int main(int argc, char** argv) {
    using namespace zorvane::cli;
    if (argc < 2) {
        std::cerr << kUsage;
        return kUsageError;
    }
    const std::string command = argv[1];
    const Arguments args(argv + 2, argv + argc);
    if (command == "generate") {
        return runGenerate(args, std::cin, std::cout, std::cerr);
    }
    if (command == "merge") {
        return runMerge(args, std::cin, std::cout, std::cerr);
    }
    if (command == "convert") {
        return runConvert(args, std::cin, std::cout, std::cerr);
    }
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return kSuccess;
    }
    std::cerr << "没有命令 '" << command << "'\n" << kUsage;
    return kUsageError;
}

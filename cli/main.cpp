#include "app/version.h"
#include "cli/commands.h"

#include <iostream>

namespace {

// One synopsis line (or a few) per command; a usage error shows these.
constexpr const char* kUsage =
    "usage:\n"
    "  zorvane-cli generate --stars N [--union] [--complement] [--group] [--count]\n"
    "                       [--tolerance LO-HI|HI] [--scheme SCHEME] [ROW ...] [--rows FILE]\n"
    "      ROW is keep:KIND:TEXT or drop:KIND:TEXT; FILE holds one ROW per line, - is stdin;\n"
    "      SCHEME is a scheme file, which gives the star count, the settings and its rows\n"
    "      (then --stars may be left out)\n"
    "  zorvane-cli check --stars N --draw DIGITS [--positions 前|中|后] [RUN OPTIONS] [ROW ...]\n"
    "  zorvane-cli backtest --stars N --history FILE [--positions 前|中|后] [RUN OPTIONS]\n"
    "                       [ROW ...]\n"
    "      RUN OPTIONS are generate's --union --complement --group --tolerance --scheme --rows\n"
    "  zorvane-cli merge --op intersection|union|a-minus-b|b-minus-a A_FILE B_FILE\n"
    "  zorvane-cli convert --item ITEM --groups G1,G2,... --hits H1,H2,... A_FILE\n"
    "  zorvane-cli --help | --version\n";

// What each command does and what each of its options means; --help shows these after the
// synopsis. A command is one block: its name and summary, then one line per option.
constexpr const char* kCommandHelp =
    "\n"
    "generate: run the conditions and print every number that survives, each followed by a\n"
    "space (the result of the main window's 组号).\n"
    "  --stars N       star count of the numbers, 2 to 5 (required unless --scheme gives it)\n"
    "  --scheme FILE   a scheme file: its star count, settings and rows come first\n"
    "  --tolerance R   容错: keep numbers that fail LO to HI of the rows (R is LO-HI or HI)\n"
    "  ROW             a condition row: keep:KIND:TEXT (保留) or drop:KIND:TEXT (排除), where\n"
    "                  KIND is the kind code (101 ... 1001) and TEXT the condition text\n"
    "  --rows FILE     read rows from FILE, one per line; - reads standard input\n"
    "  --union         unite the kept conditions instead of intersecting them (并集出号)\n"
    "  --complement    print the numbers the conditions leave out (反集)\n"
    "  --group         keep one number per set of digits (组选)\n"
    "  --count         print only the count, as \"N注\"\n"
    "\n"
    "check: check one draw against the scheme (开奖核对): a line pass<TAB>ROW or fail<TAB>ROW\n"
    "per row, in list order, then hit or miss.\n"
    "  --draw DIGITS   the draw: as many digits as the star count, or five\n"
    "  --positions P   which digits of a five-digit draw stand for the number: 前 (first),\n"
    "                  中 (middle, three stars only) or 后 (last, the default)\n"
    "\n"
    "backtest: play the scheme over a history of draws (历史回测): a line\n"
    "LABEL<TAB>DRAW<TAB>hit|miss per draw, then summary<TAB>HITS/DRAWS<TAB>COVERED/ALL.\n"
    "  --history FILE  one draw a line, e.g. \"2026001 12345\" or \"2026001,1,2,3,4,5\"; headers\n"
    "                  and # comments are skipped, any other bad line is refused; - is stdin\n"
    "\n"
    "merge: combine two lists of numbers as the merge tool does and print the result.\n"
    "  --op OP         intersection, union, a-minus-b or b-minus-a (required)\n"
    "  A_FILE B_FILE   the two lists, numbers separated by spaces, commas, semicolons or new\n"
    "                  lines; one of them may be - for standard input\n"
    "\n"
    "convert: turn a list of shorter numbers into the longer numbers that hold them.\n"
    "  --item ITEM     the conversion, e.g. 二星转五星 or 三星转四星 (required)\n"
    "  --groups G,...  the position groups the short numbers sit at, e.g. 万千,十个 (required)\n"
    "  --hits H,...    how many of those groups must hold a listed number, 1 to 10 (required)\n"
    "  A_FILE          the list to convert; - reads standard input\n"
    "\n"
    "--help: print this help.  --version: print the version.\n"
    "Exit status: 0 success, 1 a refused operation, 2 a usage error.\n";

// The status after writing `what` to stdout: a failed write is reported, not passed over.
int wroteAll(const char* what) {
    if (std::cout) {
        return zorvane::cli::kSuccess;
    }
    std::cerr << "zorvane-cli: 无法写出" << what << "\n";
    return zorvane::cli::kRefused;
}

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
    if (command == "check") {
        return runCheck(args, std::cin, std::cout, std::cerr);
    }
    if (command == "backtest") {
        return runBacktest(args, std::cin, std::cout, std::cerr);
    }
    if (command == "merge") {
        return runMerge(args, std::cin, std::cout, std::cerr);
    }
    if (command == "convert") {
        return runConvert(args, std::cin, std::cout, std::cerr);
    }
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage << kCommandHelp << std::flush;
        return wroteAll("帮助");
    }
    if (command == "--version") {
        std::cout << "zorvane-cli " << zorvane::kVersion << std::endl;
        return wroteAll("版本号");
    }
    std::cerr << "没有命令 '" << command << "'\n" << kUsage;
    return kUsageError;
}

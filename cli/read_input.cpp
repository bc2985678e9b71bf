#include "cli/commands.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace zorvane::cli {

bool readInput(const std::string& path, std::istream& in, std::string& contents) {
    if (path == "-") {
        contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

} // namespace zorvane::cli

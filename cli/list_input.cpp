/*
 * Reads box lists from files, or from the command's input for "-", each capped at
 * files::kListLimit bytes. readLists reads them in order with one readOneList each, and every list
 * with unread pieces draws a warning through io.warn.
 */
#include "cli/list_input.h"

#include "files/file_io.h"

namespace zorvane::cli {

namespace {

// How many invalid pieces a warning shows.
constexpr std::size_t kWarnedPieces = 5;

} // namespace

merge::TypedList readOneList(const std::string& file, const CommandStreams& io,
                             std::string_view action) {
    merge::TypedList list;
    list.read(readInput(file, io.in, files::kListLimit));
    // At most kWarnedPieces of the unread pieces are named.
    if (list.invalid() > 0) {
        io.warn("警告：" + merge::unreadPiecesMessage(list, file, action, kWarnedPieces));
    }
    return list;
}

std::vector<merge::TypedList> readLists(const std::vector<std::string>& files,
                                        const CommandStreams& io, std::string_view action) {
    std::vector<merge::TypedList> lists;
    for (const std::string& file : files) {
        lists.push_back(readOneList(file, io, action));
    }
    return lists;
}

} // namespace zorvane::cli

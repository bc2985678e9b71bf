#pragma once
// Every file the program reads or writes goes through here, under one rule:
// - Only a regular file, or standard input, is read. A folder, a FIFO, a device or a socket is
//   refused at once with its own reason: the file is opened without blocking and its type
//   checked before a byte is read, so nothing ever waits for a writer.
// - Every read is capped while reading, at the limit of its kind of input, not by the size the
//   file claims (a device or /proc file claims 0). Past the limit the read is refused.
// - A write replaces the file whole or leaves everything as it was, and what the program writes
//   for itself is checked against the limit it is read back under.
// Causes are told in Chinese.

#include "files/result.h"

#include <atomic>
#include <cstddef>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace zorvane::files {

inline constexpr std::size_t kMegabyte = 1024 * 1024;

// The read limits, one per kind of input. A write of the same kind is refused past the same
// limit, so that what is written can be read back.
inline constexpr std::size_t kStateFileLimit = 1 * kMegabyte;  // the window's current scheme
inline constexpr std::size_t kRecentListLimit = 1 * kMegabyte; // the recent schemes list
inline constexpr std::size_t kSchemeFileLimit = 1 * kMegabyte; // a scheme file
inline constexpr std::size_t kHistoryLimit = 50 * kMegabyte;   // a history of draws
inline constexpr std::size_t kRowsLimit = 16 * kMegabyte;      // a file of condition rows
inline constexpr std::size_t kListLimit = 64 * kMegabyte;      // a list to merge or convert

// How many damaged copies of one file are kept.
inline constexpr std::size_t kDamagedCopiesKept = 10;

// A limit as the messages give it: "1 MB", "50 MB", or bytes when it is no whole MB.
std::string limitText(std::size_t limit);

// The UTF-8 byte order mark some editors put at the start of a text file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// `text` without a leading byte order mark.
std::string_view withoutByteOrderMark(std::string_view text);

using ReadResult = Result<std::string>;

// Set from another thread to stop a read in progress; the read looks at it between two chunks.
using StopFlag = std::atomic<bool>;

// The whole contents of the regular file `path`, at most `limit` bytes. Fails with EISDIR for a
// folder, ENODEV for a FIFO, device or socket (the reason names which), EFBIG past the limit
// (with the size when the file claims one over it), ECANCELED when `stop` is set between two
// chunks, or the errno value of the failed open or read.
ReadResult readFile(const std::string& path,
                    std::size_t limit = std::numeric_limits<std::size_t>::max(),
                    const StopFlag* stop = nullptr);

// The start of a regular file, for a file of settings whose first part is all that counts: at
// most `limit` bytes are read, the rest left unread instead of refused. Only a regular file is
// read, as by readFile().
struct ReadOptions {
    bool regularOnly = true; // always so
    std::size_t limit = std::numeric_limits<std::size_t>::max();
};
ReadResult readFile(const std::string& path, const ReadOptions& options);

// Reads an open descriptor to its end, at most `limit` bytes: standard input, which may be a
// pipe. A closed one fails with EBADF, a folder with EISDIR; the rest as readFile().
ReadResult readDescriptor(int descriptor,
                          std::size_t limit = std::numeric_limits<std::size_t>::max(),
                          const StopFlag* stop = nullptr);

// readDescriptor() of the program's standard input, its failures told as standard input's.
ReadResult readStandardInput(std::size_t limit);

// Takes the next bytes of a file being written. Returns false, with errno set, when they could
// not be written; from then on it takes nothing more.
using ChunkSink = std::function<bool(std::string_view bytes)>;
// Hands the whole new contents of a file to the sink, in chunks of any size, as they are made, so
// that a large file is never built whole in memory. Returns false when it could not hand them all
// over: a chunk the sink refused, or a failure of its own.
using ContentsProducer = std::function<bool(const ChunkSink& write)>;

// Writes what `produce` hands over as the whole new contents of `path`: into a temporary file
// beside it (PATH.tmp.XXXXXX) that then replaces it, so a failure leaves neither a partial file
// nor a damaged old one. An existing device or FIFO is written in place, without waiting for a
// reader. Returns 0, or the errno value of the failure: that of the failed write, or ECANCELED
// when the producer gave up on its own.
int writeWholeFile(const std::string& path, const ContentsProducer& produce);
// The same for contents already whole in memory.
int writeWholeFile(const std::string& path, std::string_view bytes);

// writeWholeFile() for a file the program reads back under `readLimit`: more bytes than that are
// refused (EFBIG, naming the limit and how many there were) and the file is left as it was.
Result<void> writeFile(const std::string& path, const ContentsProducer& produce,
                       std::size_t readLimit);
Result<void> writeFile(const std::string& path, std::string_view bytes, std::size_t readLimit);

// Moves a file that could not be read aside as PATH.YYYYMMDD-HHMMSS.bad (local time of `when`),
// never over an earlier copy (a second one in the same second is PATH.YYYYMMDD-HHMMSS-2.bad),
// then drops the oldest copies beyond kDamagedCopiesKept. Gives the copy's path.
Result<std::string> setAsideDamaged(const std::string& path, std::time_t when = std::time(nullptr));

// Removes the temporary files an interrupted write of `path` left beside it (PATH.tmp.XXXXXX,
// and PATH.XXXXXX of earlier versions when XXXXXX is not a plain word). Call it when no write
// of `path` can be under way, at start-up under the data folder's lock. Gives how many went.
std::size_t removeLeftoverTemporaries(const std::string& path);

// Why a file could not be read or written, in a few Chinese words (the system's own text for
// causes without one of their own).
std::string readErrorReason(int error);
std::string writeErrorReason(int error);

} // namespace zorvane::files

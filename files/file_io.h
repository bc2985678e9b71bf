#pragma once
// Reading and writing whole files without surprises: a directory, a device, a FIFO or a read
// error is reported with its cause instead of being read as empty text or blocking, and a write
// either replaces the file whole or leaves everything as it was. Causes are told in Chinese.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace zorvane::files {

// The UTF-8 byte order mark some editors put at the start of a text file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// `text` without a leading byte order mark.
std::string_view withoutByteOrderMark(std::string_view text);

struct ReadOptions {
    // Only a regular file is read; anything else (FIFO, device, socket) is refused at once,
    // without waiting for a writer.
    bool regularOnly = false;
    // At most this many bytes are read from the start; the rest is left unread.
    std::size_t limit = std::numeric_limits<std::size_t>::max();
};

// What a read gave: the bytes, or the errno value of its failure (0 on success). A directory
// fails with EISDIR; a file that is not regular under `regularOnly` with ENODEV.
struct ReadResult {
    std::string contents;
    int error = 0;
    bool ok() const { return error == 0; }
};

ReadResult readFile(const std::string& path, const ReadOptions& options = {});
// Reads an open descriptor to its end (standard input, for instance); a closed one fails with
// EBADF.
ReadResult readDescriptor(int descriptor,
                          std::size_t limit = std::numeric_limits<std::size_t>::max());

// Writes `bytes` as the whole new contents of `path`: into a temporary file beside it that then
// replaces it, so a failure leaves neither a partial file nor a damaged old one. An existing
// device or FIFO is written in place. Returns 0, or the errno value of the failure.
int writeWholeFile(const std::string& path, std::string_view bytes);

// Why a file could not be read or written, in a few Chinese words (the system's own text for
// causes without one of their own).
std::string readErrorReason(int error);
std::string writeErrorReason(int error);

} // namespace zorvane::files

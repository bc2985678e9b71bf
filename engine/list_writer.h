#pragma once
// Output written as it is made: number lists straight from their sets and lines of text, through
// one buffer of 64 KiB handed to a sink whenever it fills. A result of 100000 numbers is never
// built whole as text; only a caller that needs the whole text (the clipboard) asks for it.
//
// A write that fails is remembered: everything after it is dropped, and ok() and error() say so.
// The caller decides what a failed write means (the command line reports the output incomplete).

#include "engine/star_set.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zorvane {

// The size of the one buffer output goes through.
constexpr std::size_t kOutputBufferBytes = 64 * 1024;

class ListWriter {
public:
    // Takes every filled buffer; returns false, with errno set when there is one, when the bytes
    // could not all be written.
    using Sink = std::function<bool(std::string_view bytes)>;

    explicit ListWriter(Sink sink);
    // Writes to a file descriptor (standard output: 1), retrying short and interrupted writes.
    static ListWriter toDescriptor(int fd);
    // Appends to a string (tests, and callers that want the whole text after all).
    static ListWriter toString(std::string& out);

    ListWriter(ListWriter&&) noexcept;
    ListWriter& operator=(ListWriter&&) noexcept;
    ~ListWriter(); // does not flush: a writer dropped after a failed run writes nothing more

    // The numbers of `set` as a number list: each as stars digits followed by one space,
    // ascending.
    void numbers(const StarSet& set);
    void text(std::string_view bytes);
    void character(char c) {
        if (used_ == kOutputBufferBytes) {
            drain();
        }
        buffer_[used_++] = c;
    }
    // `value` in decimal.
    void decimal(std::size_t value);

    // Hands what is buffered to the sink. Returns ok().
    bool flush();

    bool ok() const { return error_ == 0; }
    // Bytes the sink has taken so far.
    std::size_t written() const { return written_; }
    // The errno of the first failed write (EIO when the sink gave none), 0 while all went well.
    int error() const { return error_; }

private:
    template <int Stars> void numbersOf(const StarSet& set);
    void drain();

    Sink sink_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::size_t written_ = 0;
    int error_ = 0;
};

} // namespace zorvane

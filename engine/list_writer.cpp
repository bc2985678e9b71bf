/*
 * Buffered output for ListWriter: text, character, decimal and numbers copy bytes into the one
 * buffer, and drain hands whatever is filled to the sink, counting the bytes it takes in written_.
 * After the first failed sink call error_ stays set, drain throws buffered bytes away without
 * calling the sink again, and everything written later is lost. Numbers go through a template
 * chosen by star count that writes fixed-size records straight into the buffer.
 */
#include "engine/list_writer.h"

#include "engine/number_records.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include <unistd.h>

namespace zorvane {

namespace {

// Room a record needs in the buffer: it is written as one eight-byte move.
constexpr std::size_t kRecordRoom = 8;

} // namespace

ListWriter::ListWriter(Sink sink) : sink_(std::move(sink)), buffer_(new char[kOutputBufferBytes]) {}

ListWriter::ListWriter(ListWriter&&) noexcept = default;
ListWriter& ListWriter::operator=(ListWriter&&) noexcept = default;
ListWriter::~ListWriter() = default;

ListWriter ListWriter::toDescriptor(int fd) {
    // A write of zero bytes counts as a failure, so a descriptor that takes nothing cannot loop
    // forever; the errno of a failed write is left for drain to record.
    return ListWriter([fd](std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    });
}

ListWriter ListWriter::toString(std::string& out) {
    return ListWriter([&out](std::string_view bytes) {
        out.append(bytes);
        return true;
    });
}

void ListWriter::drain() {
    if (used_ != 0 && error_ == 0) {
        // Cleared first so that a sink that fails without setting errno is reported as EIO, not
        // with an errno left over from earlier.
        errno = 0;
        if (sink_(std::string_view(buffer_.get(), used_))) {
            written_ += used_;
        } else {
            error_ = errno != 0 ? errno : EIO;
        }
    }
    // Reset on failure too, so the buffer is reused and its bytes are dropped.
    used_ = 0;
}

bool ListWriter::flush() {
    drain();
    return ok();
}

void ListWriter::text(std::string_view bytes) {
    while (!bytes.empty()) {
        if (used_ == kOutputBufferBytes) {
            drain();
        }
        const std::size_t n = std::min(bytes.size(), kOutputBufferBytes - used_);
        std::memcpy(buffer_.get() + used_, bytes.data(), n);
        used_ += n;
        bytes.remove_prefix(n);
    }
}

void ListWriter::decimal(std::size_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

template <int Stars> void ListWriter::numbersOf(const StarSet& set) {
    constexpr std::size_t kRecord = Stars + 1;
    char* const buffer = buffer_.get();
    std::size_t used = used_;
    const std::span<const StarSet::Word> words = set.words();
    for (std::size_t w = 0; w < words.size(); ++w) {
        for (StarSet::Word bits = words[w]; bits != 0; bits &= bits - 1) {
            // Each record is written as an eight-byte move although it holds Stars + 1 bytes, so
            // room for eight is needed; the local count is stored back before drain reads used_.
            if (kOutputBufferBytes - used < kRecordRoom) {
                used_ = used;
                drain();
                used = 0;
            }
            // Bits are taken lowest first: word 1 with bit 3 set gives 1 * kWordBits + 3, which is
            // 67 with 64-bit words.
            const auto value = static_cast<unsigned>(w * StarSet::kWordBits) +
                               static_cast<unsigned>(std::countr_zero(bits));
            detail::writeRecord<Stars>(buffer + used, value);
            used += kRecord;
        }
    }
    used_ = used;
}

void ListWriter::numbers(const StarSet& set) {
    switch (set.stars()) {
    case 2:
        numbersOf<2>(set);
        break;
    case 3:
        numbersOf<3>(set);
        break;
    case 4:
        numbersOf<4>(set);
        break;
    case 5:
        numbersOf<5>(set);
        break;
    default:
        break;
    }
}

} // namespace zorvane

#include "files/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane::files {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now and reports a failure of the close itself (0 when fine).
    int closeNow() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Reads to the end or to `limit`. `sizeHint` (a regular file's size) sizes the buffer once, so a
// file is read into one allocation; the read still goes on until the end, wherever that is.
ReadResult readAll(int fd, std::size_t limit, std::size_t sizeHint = 0) {
    ReadResult result;
    if (sizeHint > 0) {
        // One byte more, so that reading the end finds room without growing the buffer.
        result.contents.reserve(std::min(limit, sizeHint) + 1);
    }
    while (result.contents.size() < limit) {
        const std::size_t had = result.contents.size();
        std::size_t want = std::min(kChunk, limit - had);
        if (sizeHint > 0 && result.contents.capacity() > had) {
            want = std::min(limit - had, result.contents.capacity() - had); // within the buffer
        }
        result.contents.resize(had + want);
        const ssize_t got = ::read(fd, result.contents.data() + had, want);
        if (got < 0) {
            result.contents.resize(had);
            if (errno == EINTR) {
                continue;
            }
            result.error = errno;
            result.contents.clear();
            return result;
        }
        result.contents.resize(had + static_cast<std::size_t>(got));
        if (got == 0) {
            break;
        }
    }
    return result;
}

bool writeAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

std::string systemText(int error) {
    return std::strerror(error);
}

} // namespace

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

ReadResult readFile(const std::string& path, const ReadOptions& options) {
    // O_NONBLOCK: opening a FIFO without a writer must not wait for one.
    const int flags = O_RDONLY | O_CLOEXEC | (options.regularOnly ? O_NONBLOCK : 0);
    Descriptor fd(::open(path.c_str(), flags));
    if (fd.get() < 0) {
        return {{}, errno};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return {{}, errno};
    }
    if (S_ISDIR(info.st_mode)) {
        return {{}, EISDIR};
    }
    if (options.regularOnly && !S_ISREG(info.st_mode)) {
        return {{}, ENODEV};
    }
    return readAll(fd.get(), options.limit,
                   S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0);
}

ReadResult readDescriptor(int descriptor, std::size_t limit) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return {{}, errno};
    }
    if (S_ISDIR(info.st_mode)) {
        return {{}, EISDIR};
    }
    return readAll(descriptor, limit,
                   S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0);
}

int writeWholeFile(const std::string& path, std::string_view bytes) {
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return EISDIR;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or FIFO cannot be replaced; it is written as it is, without waiting for a
        // reader that may never come.
        Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0) {
            return errno;
        }
        int error = 0;
        if (!writeAll(fd.get(), bytes, error)) {
            return error;
        }
        return fd.closeNow();
    }

    std::string temporary = path + ".XXXXXX";
    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) {
        return errno;
    }
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        return error;
    };
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.get(), mode) != 0) {
        return fail(errno);
    }
    int error = 0;
    if (!writeAll(fd.get(), bytes, error)) {
        return fail(error);
    }
    if (::fsync(fd.get()) != 0) {
        return fail(errno);
    }
    if (const int closed = fd.closeNow(); closed != 0) {
        return fail(closed);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(errno);
    }
    return 0;
}

std::string readErrorReason(int error) {
    switch (error) {
    case ENOENT:
        return "文件不存在";
    case ENOTDIR:
        return "路径中有一段不是文件夹";
    case EISDIR:
        return "这是一个文件夹，不是文件";
    case EACCES:
    case EPERM:
        return "没有读取权限";
    case ENODEV:
        return "不是普通文件";
    case EBADF:
        return "输入已关闭";
    case EIO:
        return "读取出错（输入/输出错误）";
    case ENAMETOOLONG:
        return "文件名无效";
    default:
        return systemText(error);
    }
}

std::string writeErrorReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "磁盘已满";
    case EACCES:
    case EPERM:
    case EROFS:
        return "没有写入权限";
    case ENOENT:
    case ENOTDIR:
        return "文件夹不存在";
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return "文件名无效";
    case EISDIR:
        return "已有同名的文件夹";
    case EBADF:
    case EPIPE:
        return "输出已关闭";
    case EIO:
        return "写入出错（输入/输出错误）";
    default:
        return systemText(error);
    }
}

} // namespace zorvane::files

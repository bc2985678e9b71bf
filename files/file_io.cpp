#include "files/file_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zorvane::files {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// The most read at once into a buffer already sized for the file.
constexpr std::size_t kLargeChunk = 8 * 1024 * 1024;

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

Failure readFailure(int error) {
    return {error, readErrorReason(error)};
}

Failure tooLarge(std::size_t limit, std::int64_t size = -1) {
    std::string reason = "文件超过 " + limitText(limit);
    if (size >= 0) {
        reason += "（" + std::to_string(size) + " 字节）";
    }
    return {EFBIG, reason, size};
}

// Refuses anything but a regular file, each kind with its own reason.
std::optional<Failure> notRegular(const struct stat& info) {
    if (S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        return readFailure(EISDIR);
    }
    if (S_ISFIFO(info.st_mode)) {
        return Failure{ENODEV, "这是一个管道（FIFO），不是普通文件"};
    }
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return Failure{ENODEV, "这是一个设备，不是普通文件"};
    }
    if (S_ISSOCK(info.st_mode)) {
        return Failure{ENODEV, "这是一个套接字，不是普通文件"};
    }
    return readFailure(ENODEV);
}

// Reads to the end in chunks, refusing past `limit` and stopping when asked between chunks. A
// descriptor that has nothing yet (a non-blocking pipe) is waited on a little at a time, so that
// a stop is still seen. `sizeHint` (a regular file's size) sizes the buffer once, so a file is
// read into one allocation; the read still goes on until the end, wherever that is.
ReadResult readAll(int fd, std::size_t limit, const StopFlag* stop, std::size_t sizeHint = 0,
                   bool cutAtLimit = false) {
    std::string contents;
    // One byte past the limit tells an input over it from one exactly at it.
    const std::size_t cap =
        limit == std::numeric_limits<std::size_t>::max() || cutAtLimit ? limit : limit + 1;
    if (sizeHint > 0) {
        // One byte more, so that reading the end finds room without growing the buffer.
        contents.reserve(std::min(cap, sizeHint + 1));
    }
    while (contents.size() < cap) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            return readFailure(ECANCELED);
        }
        const std::size_t had = contents.size();
        const std::size_t room = contents.capacity() - had;
        std::size_t want = std::min(kChunk, cap - had);
        if (room > kChunk || (sizeHint > 0 && room > 0)) {
            // Within the buffer, in pieces small enough for a stop to be seen soon. A file read
            // to its size finds its end in the byte left over, not in a buffer grown (and
            // copied) for it.
            want = std::min({cap - had, room, kLargeChunk});
        }
        contents.resize(had + want);
        const ssize_t got = ::read(fd, contents.data() + had, want);
        if (got < 0) {
            const int error = errno;
            contents.resize(had);
            if (error == EINTR) {
                continue;
            }
            if (error == EAGAIN || error == EWOULDBLOCK) {
                pollfd ready{fd, POLLIN, 0};
                ::poll(&ready, 1, 100);
                continue;
            }
            return readFailure(error);
        }
        contents.resize(had + static_cast<std::size_t>(got));
        if (got == 0) {
            break;
        }
    }
    if (contents.size() > limit) {
        return tooLarge(limit);
    }
    return contents;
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

// The folder and the name of a path.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool allOf(std::string_view text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

// The order of a damaged copy's name after "NAME.": its time stamp, then its number (1 for none);
// nothing for a name that is not one.
std::optional<std::pair<std::string, int>> damagedCopyOrder(std::string_view rest) {
    if (!rest.ends_with(".bad") || rest.size() < 15 + 4) {
        return std::nullopt;
    }
    rest.remove_suffix(4);
    const std::string_view stamp = rest.substr(0, 15);
    if (!allOf(stamp.substr(0, 8), ::isdigit) || stamp[8] != '-' ||
        !allOf(stamp.substr(9), ::isdigit)) {
        return std::nullopt;
    }
    rest.remove_prefix(15);
    if (rest.empty()) {
        return std::pair{std::string(stamp), 1};
    }
    if (rest.size() < 2 || rest[0] != '-' || !allOf(rest.substr(1), ::isdigit) || rest.size() > 6) {
        return std::nullopt;
    }
    return std::pair{std::string(stamp), std::stoi(std::string(rest.substr(1)))};
}

} // namespace

std::string limitText(std::size_t limit) {
    if (limit % kMegabyte == 0) {
        return std::to_string(limit / kMegabyte) + " MB";
    }
    return std::to_string(limit) + " 字节";
}

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

namespace {

ReadResult readRegularFile(const std::string& path, std::size_t limit, const StopFlag* stop,
                           bool cutAtLimit) {
    // O_NONBLOCK: opening a FIFO without a writer must not wait for one. The type is checked on
    // the open descriptor, so that nothing can be swapped in between.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        return readFailure(errno == ENXIO ? ENODEV : errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return readFailure(errno);
    }
    if (auto refused = notRegular(info)) {
        return std::move(*refused);
    }
    if (!cutAtLimit && info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) > limit) {
        return tooLarge(limit, static_cast<std::int64_t>(info.st_size));
    }
    return readAll(fd.get(), limit, stop, static_cast<std::size_t>(info.st_size), cutAtLimit);
}

} // namespace

ReadResult readFile(const std::string& path, std::size_t limit, const StopFlag* stop) {
    return readRegularFile(path, limit, stop, false);
}

ReadResult readFile(const std::string& path, const ReadOptions& options) {
    return readRegularFile(path, options.limit, {}, true);
}

ReadResult readDescriptor(int descriptor, std::size_t limit, const StopFlag* stop) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return readFailure(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return readFailure(EISDIR);
    }
    return readAll(descriptor, limit, stop,
                   S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0);
}

ReadResult readStandardInput(std::size_t limit) {
    ReadResult read = readDescriptor(STDIN_FILENO, limit);
    if (!read.ok() && read.error() == EBADF) {
        return Failure{EBADF, "标准输入已关闭"};
    }
    if (!read.ok() && read.error() == EFBIG) {
        return Failure{EFBIG, "标准输入超过 " + limitText(limit)};
    }
    return read;
}

namespace {

// Runs `produce` into `fd`. Returns 0 when every byte it handed over was written, the errno value
// of the first failed write (nothing more is written after it), or ECANCELED when the producer
// gave up on its own.
int produceInto(int fd, const ContentsProducer& produce) {
    int error = 0;
    const bool produced = produce([fd, &error](std::string_view bytes) {
        if (error != 0 || !writeAll(fd, bytes, error)) {
            errno = error;
            return false;
        }
        return true;
    });
    if (error != 0) {
        return error;
    }
    return produced ? 0 : ECANCELED;
}

} // namespace

int writeWholeFile(const std::string& path, const ContentsProducer& produce) {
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
        if (const int error = produceInto(fd.get(), produce); error != 0) {
            return error;
        }
        return fd.closeNow();
    }

    std::string temporary = path + ".tmp.XXXXXX";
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
    if (const int error = produceInto(fd.get(), produce); error != 0) {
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

int writeWholeFile(const std::string& path, std::string_view bytes) {
    return writeWholeFile(path, [bytes](const ChunkSink& write) { return write(bytes); });
}

namespace {

Failure tooLargeToReadBack(std::size_t bytes, std::size_t readLimit) {
    return Failure{EFBIG,
                   "内容有 " + std::to_string(bytes) + " 字节，超过 " + limitText(readLimit) +
                       " 的上限，写入后将无法读回",
                   static_cast<std::int64_t>(bytes)};
}

} // namespace

Result<void> writeFile(const std::string& path, const ContentsProducer& produce,
                       std::size_t readLimit) {
    // Past the limit the bytes are only counted, so that the refusal can say how many there were.
    std::size_t total = 0;
    const int error = writeWholeFile(path, [&](const ChunkSink& write) {
        const bool produced = produce([&](std::string_view bytes) {
            total += bytes.size();
            return total > readLimit || write(bytes);
        });
        return produced && total <= readLimit;
    });
    if (total > readLimit) {
        return tooLargeToReadBack(total, readLimit);
    }
    if (error != 0) {
        return Failure{error, writeErrorReason(error)};
    }
    return {};
}

Result<void> writeFile(const std::string& path, std::string_view bytes, std::size_t readLimit) {
    // Contents whole in memory are measured before any file is touched.
    if (bytes.size() > readLimit) {
        return tooLargeToReadBack(bytes.size(), readLimit);
    }
    return writeFile(
        path, [bytes](const ChunkSink& write) { return write(bytes); }, readLimit);
}

Result<std::string> setAsideDamaged(const std::string& path, std::time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string copy;
    for (int n = 1;; ++n) {
        if (n > 999) {
            return Failure{EEXIST, writeErrorReason(EEXIST)};
        }
        copy = path + "." + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".bad";
        // A hard link never replaces an existing name, as a rename would.
        if (::link(path.c_str(), copy.c_str()) == 0) {
            ::unlink(path.c_str());
            break;
        }
        const int error = errno;
        if (error == EEXIST) {
            continue;
        }
        if (error == ENOENT) {
            return readFailure(ENOENT);
        }
        // A file system without hard links: rename, having looked first.
        struct stat taken {};
        if (::lstat(copy.c_str(), &taken) == 0) {
            continue;
        }
        if (::rename(path.c_str(), copy.c_str()) != 0) {
            const int renameError = errno;
            return Failure{renameError, writeErrorReason(renameError)};
        }
        break;
    }

    const auto [folder, name] = splitPath(path);
    std::vector<std::pair<std::pair<std::string, int>, std::string>> copies;
    for (const std::string& entry : namesIn(folder)) {
        if (entry.size() > name.size() + 1 && entry.starts_with(name + ".")) {
            if (auto order = damagedCopyOrder(std::string_view(entry).substr(name.size() + 1))) {
                copies.emplace_back(std::move(*order), entry);
            }
        }
    }
    if (copies.size() > kDamagedCopiesKept) {
        std::sort(copies.begin(), copies.end());
        for (std::size_t i = 0; i + kDamagedCopiesKept < copies.size(); ++i) {
            ::unlink((folder + "/" + copies[i].second).c_str());
        }
    }
    return copy;
}

std::size_t removeLeftoverTemporaries(const std::string& path) {
    const auto [folder, name] = splitPath(path);
    std::size_t removed = 0;
    for (const std::string& entry : namesIn(folder)) {
        if (!entry.starts_with(name + ".")) {
            continue;
        }
        std::string_view rest = std::string_view(entry).substr(name.size() + 1);
        const bool current = rest.starts_with("tmp.") && rest.size() == 4 + 6;
        if (current) {
            rest.remove_prefix(4);
        }
        if (rest.size() != 6 || !allOf(rest, ::isalnum)) {
            continue;
        }
        // An earlier version's PATH.XXXXXX: a plain lower-case word such as "backup" is a name
        // someone gave, not one mkstemp() made.
        if (!current && allOf(rest, ::islower)) {
            continue;
        }
        const std::string full = folder + "/" + entry;
        if (isRegularFile(full) && ::unlink(full.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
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
    case ECANCELED:
        return "已取消";
    case EFBIG:
        return "文件过大";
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
    case ECANCELED:
        return "已取消";
    default:
        return systemText(error);
    }
}

} // namespace zorvane::files

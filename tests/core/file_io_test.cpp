// Whole-file reading and writing: what cannot be read is told apart from what is empty, nothing
// waits on a FIFO or reads on without end, a failed write leaves everything as it was, and damaged
// copies and temporary files are kept in bounds.

#include "files/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zorvane::files {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zorvane_file_io_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    void write(const char* name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string contents(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
};

TEST_F(FileIoTest, ReadsWholeOrUpToTheLimit) {
    write("list.txt", "12 34 56 ");
    EXPECT_EQ(*readFile(path("list.txt")), "12 34 56 ");
    EXPECT_EQ(*readFile(path("list.txt"), 9), "12 34 56 ");
    // Past the limit the read is refused, not cut short.
    const ReadResult over = readFile(path("list.txt"), 5);
    EXPECT_EQ(over.error(), EFBIG);
    EXPECT_EQ(over.reason(), "文件超过 5 字节（9 字节）");
    write("empty.txt", "");
    const ReadResult empty = readFile(path("empty.txt"));
    EXPECT_TRUE(empty.ok());
    EXPECT_EQ(*empty, "");
}

TEST_F(FileIoTest, WhatCannotBeReadSaysWhy) {
    ASSERT_TRUE(fs::create_directory(path("folder")));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        int error;
        const char* reason;
    };
    for (const Case& c : {
             Case{path("missing.txt"), ENOENT, "文件不存在"},
             Case{path("folder"), EISDIR, "这是一个文件夹，不是文件"},
             // No writer will ever come: refused at once, not waited for.
             Case{path("fifo"), ENODEV, "这是一个管道（FIFO），不是普通文件"},
             // A device claims no size; it is refused by its type, never read.
             Case{"/dev/zero", ENODEV, "这是一个设备，不是普通文件"},
             Case{"/proc/self/mem", EIO, "读取出错（输入/输出错误）"},
         }) {
        const ReadResult r = readFile(c.path, kHistoryLimit);
        EXPECT_FALSE(r.ok()) << c.path;
        EXPECT_EQ(r.error(), c.error) << c.path;
        EXPECT_EQ(r.reason(), c.reason) << c.path;
    }
}

TEST_F(FileIoTest, ClosedDescriptorIsNotEmptyInput) {
    const int fd = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(readDescriptor(fd).ok());
    ::close(fd);
    EXPECT_EQ(readDescriptor(fd).error(), EBADF);
}

TEST_F(FileIoTest, ByteOrderMarkOnlyAtTheStart) {
    EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF"
                                   "12"),
              "12");
    EXPECT_EQ(withoutByteOrderMark("12\xEF\xBB\xBF"), "12\xEF\xBB\xBF");
    EXPECT_EQ(withoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

TEST_F(FileIoTest, WriteReplacesWholeOrLeavesAll) {
    write("out.txt", "old");
    ASSERT_EQ(::chmod(path("out.txt").c_str(), 0640), 0);
    EXPECT_EQ(writeWholeFile(path("out.txt"), "01 23 "), 0);
    EXPECT_EQ(contents("out.txt"), "01 23 ");
    EXPECT_EQ(fs::status(path("out.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_TRUE(fs::create_directory(path("taken.txt")));
    EXPECT_EQ(writeWholeFile(path("taken.txt"), "x"), EISDIR);
    EXPECT_EQ(writeWholeFile(path("no/such/out.txt"), "x"), ENOENT);
    EXPECT_EQ(writeWholeFile("/dev/full", "x"), ENOSPC);
    // Nothing of the failed attempts is left behind.
    EXPECT_EQ(names(), (std::vector<std::string>{"out.txt", "taken.txt"}));

    // A FIFO without a reader is not waited for.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    EXPECT_EQ(writeWholeFile(path("fifo"), "x"), ENXIO);
}

// Holds files written by this process to `bytes` (a disk that fills up midway), with the signal
// that would end the process ignored, so that the write fails with EFBIG instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        savedSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, savedSignal_);
    }

private:
    rlimit saved_{};
    sighandler_t savedSignal_{};
};

TEST_F(FileIoTest, WriteInChunksGivesTheirBytesOrLeavesAll) {
    std::string list;
    for (int n = 0; n < 100000; ++n) {
        list += std::to_string(n) + ' ';
    }
    // Chunks of uneven sizes, from one byte to many kilobytes.
    const ContentsProducer chunks = [&](const ChunkSink& write) {
        std::size_t size = 1;
        for (std::size_t at = 0; at < list.size(); at += size, size = size * 7 % 90001 + 1) {
            if (!write(std::string_view(list).substr(at, size))) {
                return false;
            }
        }
        return true;
    };
    write("out.txt", "old");
    ASSERT_EQ(writeWholeFile(path("out.txt"), chunks), 0);
    EXPECT_EQ(contents("out.txt"), list);

    // A producer that goes on after a refused chunk: the failure is still the write's own.
    const ContentsProducer deaf = [](const ChunkSink& write) {
        bool all = true;
        for (int i = 0; i < 3; ++i) {
            all = write(std::string(40000, 'x')) && all;
        }
        return all;
    };
    struct Case {
        const char* what;
        std::string path;
        ContentsProducer produce;
        rlim_t fileSizeLimit; // 0: none
        int error;
    };
    for (const Case& c : {
             Case{"gives up midway", path("out.txt"),
                  [](const ChunkSink& write) {
                      write("01 23 ");
                      return false;
                  },
                  0, ECANCELED},
             Case{"disk fills up midway", path("out.txt"), chunks, 100000, EFBIG},
             Case{"deaf to a full disk", path("out.txt"), deaf, 50000, EFBIG},
             Case{"device full", "/dev/full", deaf, 0, ENOSPC},
             Case{"folder missing", path("no/such/out.txt"), chunks, 0, ENOENT},
         }) {
        {
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit != 0) {
                limit.emplace(c.fileSizeLimit);
            }
            EXPECT_EQ(writeWholeFile(c.path, c.produce), c.error) << c.what;
        }
        // The old file whole, and no temporary beside it.
        EXPECT_EQ(contents("out.txt"), list) << c.what;
        EXPECT_EQ(names(), std::vector<std::string>{"out.txt"}) << c.what;
    }
}

TEST_F(FileIoTest, EndlessInputIsCappedWhileReadingAndAReadCanBeStopped) {
    // Standard input may be a device: it is read no further than the limit.
    const int zero = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(zero, 0);
    EXPECT_EQ(readDescriptor(zero, kMegabyte).error(), EFBIG);
    const StopFlag stop{true};
    EXPECT_EQ(readDescriptor(zero, kHistoryLimit, &stop).error(), ECANCELED);
    ::close(zero);
    write("list.txt", "12 34 ");
    EXPECT_EQ(readFile(path("list.txt"), kListLimit, &stop).error(), ECANCELED);
}

TEST_F(FileIoTest, WhatCannotBeReadBackIsNotWritten) {
    write("state.txt", "kept");
    const Result<void> refused = writeFile(path("state.txt"), std::string(11, 'x'), 10);
    EXPECT_EQ(refused.error(), EFBIG);
    EXPECT_NE(refused.reason().find("10 字节"), std::string::npos) << refused.reason();
    EXPECT_EQ(contents("state.txt"), "kept");
    EXPECT_TRUE(writeFile(path("state.txt"), std::string(10, 'x'), 10).ok());
    EXPECT_EQ(*readFile(path("state.txt"), 10), std::string(10, 'x'));
    EXPECT_EQ(writeFile(path("no/such/state.txt"), "x", 10).reason(), "文件夹不存在");
    // Handed over in chunks, the whole is counted: the refusal says how much there was.
    const Result<void> chunked = writeFile(
        path("state.txt"),
        [](const ChunkSink& write) { return write("yyyyyyyy") && write("yyyyyyyy"); }, 10);
    EXPECT_EQ(chunked.error(), EFBIG);
    EXPECT_EQ(chunked.reason(), "内容有 16 字节，超过 10 字节 的上限，写入后将无法读回");
    EXPECT_EQ(contents("state.txt"), std::string(10, 'x'));
    EXPECT_EQ(names(), std::vector<std::string>{"state.txt"});
}

TEST_F(FileIoTest, DamagedCopiesAreNeverOverwrittenAndTheNewestTenKept) {
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 11;
    noon.tm_mday = 13;
    noon.tm_hour = 7;
    noon.tm_min = 15;
    noon.tm_sec = 2;
    noon.tm_isdst = -1;
    const std::time_t first = std::mktime(&noon);
    write("state.txt", "one");
    EXPECT_EQ(*setAsideDamaged(path("state.txt"), first), path("state.txt.20261213-071502.bad"));
    // The same second again: a second copy, the first untouched.
    write("state.txt", "two");
    EXPECT_EQ(*setAsideDamaged(path("state.txt"), first), path("state.txt.20261213-071502-2.bad"));
    EXPECT_EQ(contents("state.txt.20261213-071502.bad"), "one");
    EXPECT_FALSE(fs::exists(path("state.txt")));
    for (int later = 1; later <= 10; ++later) {
        write("state.txt", std::to_string(later));
        ASSERT_TRUE(setAsideDamaged(path("state.txt"), first + later).ok());
    }
    const std::vector<std::string> copies = names();
    ASSERT_EQ(copies.size(), kDamagedCopiesKept);
    EXPECT_EQ(copies.front(), "state.txt.20261213-071503.bad"); // the two oldest went
    EXPECT_EQ(contents("state.txt.20261213-071512.bad"), "10");
    EXPECT_EQ(setAsideDamaged(path("state.txt")).error(), ENOENT);
}

TEST_F(FileIoTest, LeftoverTemporariesOfOneFileAreRemoved) {
    for (const char* name :
         {"state.txt", "state.txt.tmp.a1B2c3", "state.txt.Xq3ZrT", "state.txt.backup",
          "state.txt.20261213-071502.bad", "other.txt.tmp.a1B2c3"}) {
        write(name, "x");
    }
    EXPECT_EQ(writeWholeFile(path("state.txt"), "new"), 0);
    EXPECT_EQ(removeLeftoverTemporaries(path("state.txt")), 2u);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"other.txt.tmp.a1B2c3", "state.txt",
                                        "state.txt.20261213-071502.bad", "state.txt.backup"}));
}

TEST(FileErrorReasonTest, WriteReasonsNameTheCause) {
    EXPECT_EQ(writeErrorReason(ENOSPC), "磁盘已满");
    EXPECT_EQ(writeErrorReason(EACCES), "没有写入权限");
    EXPECT_EQ(writeErrorReason(EROFS), "没有写入权限");
    EXPECT_EQ(writeErrorReason(ENOENT), "文件夹不存在");
    EXPECT_EQ(writeErrorReason(ENAMETOOLONG), "文件名无效");
    EXPECT_EQ(writeErrorReason(ECANCELED), "已取消");
    EXPECT_FALSE(writeErrorReason(EXDEV).empty()); // the system's own text
}

} // namespace
} // namespace zorvane::files

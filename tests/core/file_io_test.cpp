// Whole-file reading and writing: what cannot be read is told apart from what is empty, nothing
// waits on a FIFO, and a failed write leaves everything as it was.

#include "files/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

    fs::path dir_;
};

TEST_F(FileIoTest, ReadsWholeOrUpToTheLimit) {
    write("list.txt", "12 34 56 ");
    EXPECT_EQ(readFile(path("list.txt")).contents, "12 34 56 ");
    EXPECT_EQ(readFile(path("list.txt"), {.limit = 5}).contents, "12 34");
    write("empty.txt", "");
    const ReadResult empty = readFile(path("empty.txt"));
    EXPECT_TRUE(empty.ok());
    EXPECT_EQ(empty.contents, "");
}

TEST_F(FileIoTest, WhatCannotBeReadSaysWhy) {
    ASSERT_TRUE(fs::create_directory(path("folder")));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        ReadOptions options;
        int error;
        const char* reason;
    };
    for (const Case& c : {
             Case{path("missing.txt"), {}, ENOENT, "文件不存在"},
             Case{path("folder"), {}, EISDIR, "这是一个文件夹，不是文件"},
             // No writer will ever come: refused at once, not waited for.
             Case{path("fifo"), {.regularOnly = true}, ENODEV, "不是普通文件"},
             Case{"/dev/zero", {.regularOnly = true}, ENODEV, "不是普通文件"},
             Case{"/proc/self/mem", {}, EIO, "读取出错（输入/输出错误）"},
         }) {
        const ReadResult r = readFile(c.path, c.options);
        EXPECT_EQ(r.error, c.error) << c.path;
        EXPECT_TRUE(r.contents.empty()) << c.path;
        EXPECT_EQ(readErrorReason(r.error), c.reason) << c.path;
    }
}

TEST_F(FileIoTest, ClosedDescriptorIsNotEmptyInput) {
    const int fd = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(readDescriptor(fd).ok());
    ::close(fd);
    EXPECT_EQ(readDescriptor(fd).error, EBADF);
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
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"out.txt", "taken.txt"}));

    // A FIFO without a reader is not waited for.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    EXPECT_EQ(writeWholeFile(path("fifo"), "x"), ENXIO);
}

TEST(FileErrorReasonTest, WriteReasonsNameTheCause) {
    EXPECT_EQ(writeErrorReason(ENOSPC), "磁盘已满");
    EXPECT_EQ(writeErrorReason(EACCES), "没有写入权限");
    EXPECT_EQ(writeErrorReason(EROFS), "没有写入权限");
    EXPECT_EQ(writeErrorReason(ENOENT), "文件夹不存在");
    EXPECT_EQ(writeErrorReason(ENAMETOOLONG), "文件名无效");
    EXPECT_FALSE(writeErrorReason(EXDEV).empty()); // the system's own text
}

} // namespace
} // namespace zorvane::files

/*
 * Tests the text form of a scheme, as readScheme reads it against the known condition kinds and
 * writeScheme writes it. The example text must read to the Scheme that example() builds, and
 * writeScheme's output must read back to the same value. Loose input is accepted: a byte-order
 * mark, CRLF endings, blank and comment lines, and unset options. Faulty input is refused as a
 * whole, with a reason naming its line. Files on disk, the tolerance parser and the single-row
 * parser are checked on their own.
 */
#include "conditions/condition_kinds.h"
#include "scheme/scheme_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zorvane {
namespace {

// Every option is set, and tolerance=0-1 stays within the two rows below it, so the reader has
// nothing to refuse.
const std::string kExample = "# 方案\n"
                             "stars=3\n"
                             "union=0\n"
                             "complement=1\n"
                             "group=0\n"
                             "tolerance=0-1\n"
                             "keep:201:复式 0123456789,01234,56789\n"
                             "drop:701:三码和 值 =10;11\n";

// The value kExample must read to. The options come in the order stars, union, complement, group
// and tolerance, and each row is its text, its kind number and whether it keeps or drops.
Scheme example() {
    Scheme s;
    s.options = {3, false, true, false, {0, 1}};
    s.rows = {{"复式 0123456789,01234,56789", 201, true}, {"三码和 值 =10;11", 701, false}};
    return s;
}

TEST(SchemeFileTest, ReadsTheExampleAndWritesItBack) {
    const SchemeReading read = readScheme(kExample, conditionKinds());
    ASSERT_TRUE(read.ok()) << read.reason();
    EXPECT_EQ(*read, example());
    const std::string written = writeScheme(*read);
    // Whatever line endings or mark the input had, the written text uses bare LF and has no UTF-8
    // byte-order mark.
    EXPECT_EQ(written.find('\r'), std::string::npos);
    EXPECT_FALSE(written.starts_with("\xEF\xBB\xBF"));
    const SchemeReading again = readScheme(written, conditionKinds());
    ASSERT_TRUE(again.ok()) << again.reason();
    EXPECT_EQ(*again, example());
}

TEST(SchemeFileTest, AcceptsAMarkCrlfAndDefaults) {
    // The mark, spaces around '=', a whitespace-only line and CRLF endings are all tolerated.
    // Union and complement are left unset and read as false. A bare tolerance of 2 means the range
    // 0 to 2, which stays within the two rows given.
    const SchemeReading read = readScheme("\xEF\xBB\xBF"
                                          "stars = 5\r\n\r\n  \r\n# note\r\ntolerance=2\r\n"
                                          "keep:501:2大3小\r\ndrop:901:最大跨 值 =3\r\n",
                                          conditionKinds());
    ASSERT_TRUE(read.ok()) << read.reason();
    EXPECT_EQ(read->options.stars, 5);
    EXPECT_FALSE(read->options.unionOfRetained);
    EXPECT_FALSE(read->options.complement);
    EXPECT_EQ(read->options.tolerance, (ToleranceRange{0, 2}));
    ASSERT_EQ(read->rows.size(), 2u);
    EXPECT_EQ(read->rows[1], (ConditionRecord{"最大跨 值 =3", 901, false}));
    // The empty list of a star count is a scheme too.
    EXPECT_TRUE(readScheme("stars=2", conditionKinds()).ok());
}

// Every refusal names its line and what is wrong there.
TEST(SchemeFileTest, RefusesAWholeFileNamingTheLine) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"stars=5\n# c\nkeep:999:xyz\n", "第3行：keep:999:xyz 无法读取：未知的条件类型 999"},
        {"stars=3\ncolour=red\n", "第2行：未知的设置 colour"},
        {"stars=6\n", "第1行：stars 须为 2 到 5，不能是 6"},
        {"stars=3\nstars=3\n", "第2行：重复的设置 stars"},
        {"stars=3\nunion=yes\n", "第2行：union 须为 0 或 1，不能是 yes"},
        {"stars=3\ntolerance=1-\n", "第2行：tolerance 须为"},
        {"stars=3\ntolerance=1\n", "第2行：容错上限 1 超过条件行数 0"},
        {"stars=2\nunion=1\ntolerance=1\nkeep:201:复式 1,2\nkeep:201:复式 3,4\n",
         "第3行：并集出号与容错不能同时使用"},
        {"stars=2\nkeep:x:1\n", "第2行：条件行格式"},
        {"stars=2\nhello\n", "第2行：无法识别：hello"},
        {"stars=2\n\xff\xfe\x01\n", "第2行：不是 UTF-8"},
        {"stars=2\nkeep:201:\xe5\xa4\n", "第2行：不是 UTF-8"},
        {"stars=2\rkeep:201:复式 1,2\r", "第1行：行尾是单独的回车符（CR）"},
        {"stars=2\n  keep:201:复式 1,2\n", "第2行：条件行前面不能有空白：keep:201:复式 1,2"},
        {"keep:201:复式 1,2\n", "缺少 stars="},
        {"", "缺少 stars="},
    };
    for (const auto& c : cases) {
        const SchemeReading read = readScheme(c.text, conditionKinds());
        EXPECT_FALSE(read.ok()) << c.text;
        EXPECT_NE(read.reason().find(c.error), std::string::npos)
            << c.text << " gave: " << read.reason();
    }
}

TEST(SchemeFileTest, ReadsFilesAndRefusesWhatIsNoScheme) {
    const auto dir = std::filesystem::temp_directory_path() / "zorvane_scheme_test";
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.scheme";
    // Binary mode keeps the bytes on disk exactly those of kExample.
    std::ofstream(good, std::ios::binary) << kExample;
    const SchemeReading read = readSchemeFile(good.string(), conditionKinds());
    ASSERT_TRUE(read.ok()) << read.reason();
    EXPECT_EQ(*read, example());

    const auto huge = dir / "huge.scheme";
    {
        std::ofstream out(huge, std::ios::binary);
        out << "stars=2\n";
        // Row lines are appended until the running count passes kMaxSchemeBytes, so the file
        // outgrows the limit and must be refused by its size alone.
        for (std::size_t written = 0; written <= kMaxSchemeBytes; written += 19) {
            out << "keep:201:复式 1,2\n";
        }
    }
    EXPECT_NE(readSchemeFile(huge.string(), conditionKinds()).reason().find("超过 1 MB"),
              std::string::npos);
    EXPECT_NE(readSchemeFile(dir.string(), conditionKinds()).reason().find("文件夹"),
              std::string::npos);
    EXPECT_NE(
        readSchemeFile((dir / "missing").string(), conditionKinds()).reason().find("文件不存在"),
        std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(SchemeFileTest, ToleranceAndRowForms) {
    EXPECT_EQ(parseToleranceRange("2"), (ToleranceRange{0, 2}));
    EXPECT_EQ(parseToleranceRange("1-3"), (ToleranceRange{1, 3}));
    for (const char* bad : {"", "-", "1-", "-1", "a", "1-2-3", "1 - 2"}) {
        EXPECT_FALSE(parseToleranceRange(bad)) << bad;
    }
    const ConditionRecord row{"二码和 值 =5;9;13", 701, false};
    EXPECT_EQ(parseRowForm(rowForm(row)), row);
    // Only the first two colons split a row, so the condition text may hold colons of its own.
    EXPECT_EQ(parseRowForm("keep:202:定位 1,,3 = 3:4")->text, "定位 1,,3 = 3:4");
    for (const char* bad : {"keep", "keep:1", "hold:1:x", "keep::x", "keep:1a:x"}) {
        EXPECT_FALSE(parseRowForm(bad)) << bad;
    }
}

} // namespace
} // namespace zorvane

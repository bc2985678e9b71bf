#include "draws/draw_import.h"
#include "draws/text_decoding.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvane::draws {
namespace {

// `utf8` in another encoding, made here by the C library so that no binary fixture is stored.
std::string encoded(const std::string& utf8, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("no converter");
    }
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) {
        throw std::runtime_error("cannot convert");
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::string gb18030(const std::string& utf8) {
    return encoded(utf8, "GB18030");
}

// Each read draw as "issue number date|label", for comparing whole readings at once.
std::vector<std::string> drawsOf(const ImportReading& reading) {
    std::vector<std::string> out;
    for (const ReadLine& r : reading.draws) {
        out.push_back(std::to_string(r.line) + ":" + r.entry.issue + " " + r.entry.number + " " +
                      r.entry.date);
    }
    return out;
}

std::string reasonsOf(const ImportReading& reading) {
    return describeRefused(reading.refused);
}

// ---- One fixture per layout ------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    std::string bytes;
    std::string encoding;
    std::vector<std::string> draws;
    ImportOptions options = {};
};

class ImportLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ImportLayoutTest, ReadsEveryDraw) {
    const LayoutCase& c = GetParam();
    const files::Result<ImportReading> reading = readImport(c.bytes, c.options);
    ASSERT_TRUE(reading) << reading.reason();
    EXPECT_EQ(reading->encoding, c.encoding);
    EXPECT_TRUE(reading->refused.empty()) << reasonsOf(*reading);
    EXPECT_EQ(drawsOf(*reading), c.draws);
    // The preview shows the same guess the reading used.
    const files::Result<Preview> preview = previewImport(c.bytes, c.options);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->guess, reading->columns);
    EXPECT_TRUE(preview->uncertainty.empty());
}

ImportOptions padded() {
    ImportOptions o;
    o.padZeros = true;
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ImportLayoutTest,
    ::testing::Values(
        LayoutCase{"gbk_with_chinese_header",
                   gb18030("期号　开奖日期　开奖号码　试机号\n"
                           "2026001　2026/01/01　１２３４５　67890\n"
                           "2026002　2026/01/02　００３４５　11111\n"),
                   "GB18030",
                   {"2:2026001 12345 2026-01-01", "3:2026002 00345 2026-01-02"}},
        LayoutCase{"trailing_columns",
                   "期号,日期,开奖号码,试机号,销售额,一等奖,和值,跨度\n"
                   "2026001,2026-01-01,12345,67890,\"1,234,567\",100000,15,4\n"
                   "2026002,2026-01-02,54321,12345,2345678,0,15,4\n"
                   "2026003,2026-01-03,99999,00000,3456789,20000,45,0\n",
                   "UTF-8",
                   {"2:2026001 12345 2026-01-01", "3:2026002 54321 2026-01-02",
                    "4:2026003 99999 2026-01-03"}},
        LayoutCase{"spreadsheet_dropped_zeros",
                   "2026001\t12345\n2026002\t345\n2026003\t7\n2026004\t90210\n2026005\t11111\n",
                   "UTF-8",
                   {"1:2026001 12345 ", "2:2026002 00345 ", "3:2026003 00007 ", "4:2026004 90210 ",
                    "5:2026005 11111 "},
                   padded()},
        LayoutCase{"json_array",
                   R"([{"expect":"2026001","opencode":"1,2,3,4,5","opentime":"2026-01-01 20:30:00"},
                       {"expect":2026002,"opencode":"54321","opentime":"2026-01-02 20:30:00"}])",
                   "UTF-8",
                   {"1:2026001 12345 2026-01-01", "2:2026002 54321 2026-01-02"}},
        LayoutCase{"json_object_member_array",
                   R"({"code":0,"rows":2,"data":[{"issue":26001,"number":[0,1,2,3,4]},
                                                  {"issue":"26002","number":"98765"}]})",
                   "UTF-8",
                   {"1:2026001 01234 ", "2:2026002 98765 "}},
        // The first member array that holds records; objects inside a record are no value.
        LayoutCase{"json_first_member_array_of_records",
                   R"({"meta":{"rows":[{"issue":"1"}]},"list":[1,2],
                       "data":[{"issue":"2026001","draw":"12345","extra":{"draw":[9,9]}},
                               {"issue":"2026002","draw":[5,4,3,2,1],"note":null}],
                       "later":[{"issue":"2026999","draw":"00000"}]})",
                   "UTF-8",
                   {"1:2026001 12345 ", "2:2026002 54321 "}},
        LayoutCase{"five_single_digit_columns",
                   "2026001|1|2|3|4|5|4\n2026002|0|0|0|0|0|0\n2026003|9|8|7|6|5|4\n",
                   "UTF-8",
                   {"1:2026001 12345 ", "2:2026002 00000 ", "3:2026003 98765 "}},
        // A header names one draw column; some lines still write the draw digit by digit.
        LayoutCase{"header_one_column_lines_digit_by_digit",
                   "期号,开奖号码\n2026001 12345\n2026002,1,2,3,9,5\n2026003,0,0,8,8,5\n",
                   "UTF-8",
                   {"2:2026001 12345 ", "3:2026002 12395 ", "4:2026003 00885 "}},
        LayoutCase{"draw_with_inner_dashes",
                   "26001; 1-2-3-4-5\n26002; 0-9-8-7-6\n",
                   "UTF-8",
                   {"1:2026001 12345 ", "2:2026002 09876 "}},
        LayoutCase{"utf16_with_byte_order_mark",
                   encoded("\uFEFF期号\t号码\r\n2026001\t12345\r\n2026002\t67890\r\n", "UTF-16LE"),
                   "UTF-16",
                   {"2:2026001 12345 ", "3:2026002 67890 "}},
        LayoutCase{"utf16_big_endian",
                   encoded("\uFEFF2026001 12345\n", "UTF-16BE"),
                   "UTF-16",
                   {"1:2026001 12345 "}},
        LayoutCase{"utf8_byte_order_mark_and_draw_at_line_end",
                   "\xEF\xBB\xBF# 我的记录\n第2026001期 12345\n2026002 2026-01-02 x 1 2 3 4 5\n",
                   "UTF-8",
                   {"2:2026001 12345 ", "3:2026002 12345 2026-01-02"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DrawImport, ColumnsOnceSetIgnoreTrailingColumnsAndGuessesAreNamed) {
    // Two five-digit columns and no header: the import asks which one is the draw.
    const std::string text = "2026001 12345 67890 15\n2026002 54321 09876 15\n";
    const files::Result<ImportReading> guessed = readImport(text);
    ASSERT_FALSE(guessed);
    EXPECT_EQ(guessed.reason(), "第2列和第3列都可能是号码，请用 --draw-fields 指定");
    const files::Result<Preview> preview = previewImport(text);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->drawCandidates, (std::vector<int>{1, 2}));
    EXPECT_EQ(preview->uncertainty, guessed.reason());
    EXPECT_EQ(preview->rows.size(), 2u);

    ImportOptions chosen;
    chosen.columns = Columns{0, 2, 2, -1};
    const files::Result<ImportReading> reading = readImport(text, chosen);
    ASSERT_TRUE(reading);
    EXPECT_EQ(drawsOf(*reading),
              (std::vector<std::string>{"1:2026001 67890 ", "2:2026002 09876 "}));
    // A header settles it; JSON candidates are named by field.
    EXPECT_TRUE(readImport("期号 开奖号码 试机号 和值\n" + text));
    const files::Result<ImportReading> json =
        readImport(R"([{"q":"2026001","a":"12345","b":"67890"},{"q":"2026002","a":"1","b":"2"}])");
    ASSERT_FALSE(json);
    EXPECT_EQ(json.reason(), "字段 a 和字段 b 都可能是号码，请用 --draw-fields 指定");
    // A run of single digits followed by a span column: the first five are the draw.
    const files::Result<ImportReading> run =
        readImport("2026001 1 2 3 4 5 4\n2026002 5 4 3 2 1 4\n");
    ASSERT_TRUE(run);
    EXPECT_EQ(drawsOf(*run), (std::vector<std::string>{"1:2026001 12345 ", "2:2026002 54321 "}));
}

TEST(DrawImport, PreviewShowsHeaderRowsAndTheColumnsANameChooses) {
    // An eight-digit date column beside the issue is a date; the preview names the header.
    const std::string text = "日期 期号 号码 试机号\n20260101 2026001 12345 11111\n"
                             "20260102 2026002 54321 22222\n";
    const files::Result<Preview> preview = previewImport(text);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->header, (std::vector<std::string>{"日期", "期号", "号码", "试机号"}));
    EXPECT_EQ(preview->rowLines, (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(preview->guess, (Columns{1, 2, 2, 0}));
    const files::Result<ImportReading> reading = readImport(text);
    ASSERT_TRUE(reading);
    EXPECT_EQ(drawsOf(*reading), (std::vector<std::string>{"2:2026001 12345 2026-01-01",
                                                           "3:2026002 54321 2026-01-02"}));
    EXPECT_EQ(reading->draws[0].label, "20260101 2026001");

    // A JSON field chosen by its name; a chosen run of single digits.
    const std::string json = R"([{"id":7,"qh":"2026001","a":"12345","b":"67890"}])";
    const files::Result<Preview> fields = previewImport(json);
    ASSERT_TRUE(fields);
    ImportOptions chosen;
    chosen.columns = Columns{columnNamed(*fields, "qh"), columnNamed(*fields, "b"),
                             columnNamed(*fields, "b"), -1};
    const files::Result<ImportReading> byName = readImport(json, chosen);
    ASSERT_TRUE(byName);
    EXPECT_EQ(drawsOf(*byName), (std::vector<std::string>{"1:2026001 67890 "}));
    EXPECT_EQ(columnNamed(*fields, "none"), -1);
    chosen.columns = Columns{0, 1, 1, -1};
    const files::Result<ImportReading> missing =
        readImport(R"([{"qh":"2026001","b":"67890"},{"qh":"2026002"}])", chosen);
    ASSERT_TRUE(missing);
    EXPECT_EQ(reasonsOf(*missing), "第2行：字段 b 没有开奖号码\n");
    chosen.columns = Columns{0, 1, 5, -1};
    const files::Result<ImportReading> run = readImport("2026001 1 2 3 4 5 9\n", chosen);
    ASSERT_TRUE(run);
    EXPECT_EQ(drawsOf(*run), (std::vector<std::string>{"1:2026001 12345 "}));
    chosen.columns = Columns{0, 0, 1, -1};
    EXPECT_EQ(readImport("2026001 12345\n", chosen).reason(), "期号、号码和日期须在不同的列");
}

TEST(DrawImport, ReportsDuplicatesOrderAndDatesGoingBackwards) {
    const files::Result<ImportReading> reading =
        readImport("2026001,2026-01-01,12345\n2026002,2026-01-03,12345\n"
                   "2026003,2026-01-02,12345\n2026002,2026-01-04,12345\n");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->duplicateIssues, (std::vector<std::string>{"2026002"}));
    EXPECT_EQ(reading->issuesOutOfOrder, (std::vector<std::string>{"2026002"}));
    EXPECT_EQ(reading->datesBackwards, (std::vector<std::string>{"2026003"}));
    // Newest first is an order too.
    const files::Result<ImportReading> newestFirst = readImport(
        "2026003,2026-01-03,12345\n2026002,2026-01-02,12345\n2026001,2026-01-01,1\n", padded());
    ASSERT_TRUE(newestFirst);
    EXPECT_TRUE(newestFirst->issuesOutOfOrder.empty());
    EXPECT_TRUE(newestFirst->datesBackwards.empty());
}

// ---- Bad input -------------------------------------------------------------------------------

struct BadCase {
    const char* name;
    std::string bytes;
    std::string reasonPart;
};

class ImportRefusalTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ImportRefusalTest, RefusesTheWholeInputNamingWhy) {
    const BadCase& c = GetParam();
    const files::Result<ImportReading> reading = readImport(c.bytes);
    ASSERT_FALSE(reading);
    EXPECT_NE(reading.reason().find(c.reasonPart), std::string::npos) << reading.reason();
    EXPECT_FALSE(previewImport(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ImportRefusalTest,
    ::testing::Values(
        BadCase{"binary",
                std::string("2026001 12345\n\x7F"
                            "ELF\x02\x01\x01\x00",
                            23),
                "二进制数据"},
        BadCase{"nul_bytes",
                std::string("2026001 12345\n2026002 1\x00"
                            "345\n",
                            27),
                "第2行有控制字节 0x00"},
        BadCase{"utf16_without_mark", encoded("2026001 12345\n", "UTF-16LE"), "UTF-16"},
        BadCase{"utf8_and_gbk_lines", "期号 开奖号码\n" + gb18030("2026001 12345 第一期\n"),
                "混用了多种编码：第1行是 UTF-8，第2行不是"},
        BadCase{"utf8_in_part_of_a_line", "2026001 开奖号码 " + gb18030("开奖") + " 12345\n",
                "第1行一部分是 UTF-8"},
        BadCase{"marked_utf8_then_gbk",
                "\xEF\xBB\xBF"
                "2026001 12345\n" +
                    gb18030("号码\n"),
                "第2行不是有效的 UTF-8"},
        BadCase{"neither_utf8_nor_gb18030", "2026001 12345\n2026002 \x80\xFF 12345\n",
                "第2行有既不是 UTF-8 也不是 GB18030 的字节"},
        BadCase{"json_nested_deep", std::string(10000, '[') + std::string(10000, ']'),
                "JSON 嵌套超过16层"},
        BadCase{"json_broken", "[{\"issue\":\"2026001\",\n\"draw\":12345", "不是有效的 JSON"},
        BadCase{"json_without_records", R"({"a":[1,2,3],"b":"x"})", "没有由对象组成的数组"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DrawImport, RefusesBadRecordsByLineAndReadsTheRest) {
    const std::string longLine(1024 * 1024, '1');
    const std::string text = "2026001 12345\n"
                             "1234567890123456789012345678901234567890 12345\n" +
                             longLine + "\n2026004 1234x\n2026005 345\n2026006 54321\n";
    const files::Result<ImportReading> reading = readImport(text);
    ASSERT_TRUE(reading) << reading.reason();
    EXPECT_EQ(drawsOf(*reading),
              (std::vector<std::string>{"1:2026001 12345 ", "6:2026006 54321 "}));
    EXPECT_EQ(reasonsOf(*reading),
              "第2行：期号“1234567890123456789012345678901234567890”有40位，期号须为5到12位数字\n"
              "第3行：这一行太长（超过4096字节），不是开奖记录\n"
              "第4行：“1234x”不是开奖号码\n"
              "第5行：开奖号码“345”只有3位（须为5位）；若是表格去掉了开头的0，请选择补零\n");
    // With zero padding the short draw is read; a draw without an issue is refused for the book
    // and read for a history.
    ImportOptions options = padded();
    const files::Result<ImportReading> pad = readImport("2026005 345\n2026006 54321\n", options);
    ASSERT_TRUE(pad);
    EXPECT_EQ(drawsOf(*pad), (std::vector<std::string>{"1:2026005 00345 ", "2:2026006 54321 "}));
    const files::Result<ImportReading> alone = readImport("12345\n54321\n");
    ASSERT_TRUE(alone);
    EXPECT_EQ(reasonsOf(*alone), "第1行：没有期号\n第2行：没有期号\n");
    options.issueRequired = false;
    EXPECT_EQ(readImport("12345\n54321\n", options)->draws.size(), 2u);
    // Millions of lines that are no draws are no history: refused whole once past 100,000.
    std::string ones;
    for (int i = 0; i < 100001; ++i) {
        ones += "2026001 1\n";
    }
    EXPECT_EQ(
        readImport(ones).reason(),
        "无法读取的行超过100000行（到第100001行为止），这不像开奖历史：第1行行末有1个一位数字，"
        "开奖号码须为5个");
    ones.resize(ones.size() - 10);
    EXPECT_EQ(readImport(ones)->refused.size(), 100000u);
}

TEST(DrawImport, ForcedEncodingsAndNames) {
    const std::string gbk = gb18030("期号,号码\n2026001,12345\n");
    ImportOptions utf8;
    utf8.encoding = Encoding::Utf8;
    EXPECT_FALSE(readImport(gbk, utf8));
    ImportOptions gb;
    gb.encoding = *encodingNamed("GBK");
    const files::Result<ImportReading> reading = readImport(gbk, gb);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->encoding, "GB18030");
    EXPECT_EQ(reading->draws.size(), 1u);
    EXPECT_EQ(encodingNamed("utf-8"), Encoding::Utf8);
    EXPECT_FALSE(encodingNamed("latin1"));
}

} // namespace
} // namespace zorvane::draws

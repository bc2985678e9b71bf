/*
 * Tests readImport and previewImport. They turn the bytes of a draw history (delimited text, JSON,
 * UTF-16 or GB18030) into an ImportReading of numbered draws plus refused lines, and into a
 * Preview with the guessed Columns. One parameterised suite reads fixed layouts, and another
 * refuses whole inputs. Standalone tests cover column choice, per-line refusals, duplicates and
 * order, and forced encodings. makeLayout builds random histories with decoy columns from a seed,
 * and expectExactOrAsked requires each one to be read exactly or refused with kDrawColumnsAsked.
 * Non-UTF-8 input is produced at run time through iconv.
 */
#include "draws/draw_import.h"
#include "draws/text_decoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvane::draws {
namespace {

// The headers that name the draw digit by digit, one set a way of naming the places.
const std::vector<std::vector<std::string>> kPlaceHeaders{
    {"万位", "千位", "百位", "十位", "个位"},
    {"第一位", "第二位", "第三位", "第四位", "第五位"},
    {"一位", "二位", "三位", "四位", "五位"},
    {"pos_1", "pos_2", "pos_3", "pos_4", "pos_5"},
    {"d1", "d2", "d3", "d4", "d5"},
    {"n1", "n2", "n3", "n4", "n5"},
    {"ball_1", "ball_2", "ball_3", "ball_4", "ball_5"}};

// `utf8` in another encoding, made here by the C library so that no binary fixture is stored.
std::string encoded(const std::string& utf8, const char* to) {
    // iconv_open signals failure by returning (iconv_t)-1. The input pointer is const_cast because
    // iconv takes a non-const char**, though it only reads the input bytes.
    iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("no converter");
    }
    // Four bytes per input byte plus 16 leaves room for UTF-16, which at most doubles ASCII text.
    // Any error from the single iconv call throws rather than returning partial output.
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
    // outLeft counts the unused bytes, so trimming by it leaves exactly the converted bytes.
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

// As the expectations show, this gives one "第N行：reason" line per refused line, each ending in a
// newline.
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

// Besides reading every draw with no refusals, the preview must guess the same Columns the reading
// used and report no uncertainty.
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

// padZeros lets a draw shorter than five digits be read with leading zeros, as in "345" to "00345"
// or "7" to "00007". Without it such a line is refused.
ImportOptions padded() {
    ImportOptions o;
    o.padZeros = true;
    return o;
}

// The rows show the following. Full-width spaces and digits in GB18030 are read as ordinary ones,
// and slashed dates come out dashed. A quoted "1,234,567" stays one cell. JSON issues may be
// numbers, and five-digit ones are widened. A draw may be a digit array or a comma string. Nested
// objects and arrays of plain numbers are passed over for the first array of records. Dashed
// draws, UTF-16 with a mark, a comment line and digits at the line's end are read too.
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
                   "2026001|1|2|3|4|5\n2026002|0|0|0|0|0\n2026003|9|8|7|6|5\n",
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

// Two five-digit columns and no header give kDrawColumnsAsked. The reason counts columns from 1,
// while drawCandidates counts them from 0, so columns 2 and 3 are candidates {1, 2}. The preview's
// uncertainty holds the same text.
TEST(DrawImport, ColumnsOnceSetIgnoreTrailingColumnsAndGuessesAreNamed) {
    // Two five-digit columns and no header: the import asks which one is the draw.
    const std::string text = "2026001 12345 67890 15\n2026002 54321 09876 15\n";
    const files::Result<ImportReading> guessed = readImport(text);
    ASSERT_FALSE(guessed);
    EXPECT_EQ(guessed.failure().code, kDrawColumnsAsked);
    EXPECT_EQ(guessed.reason(), "第2列和第3列都可能是号码");
    const files::Result<Preview> preview = previewImport(text);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->drawCandidates, (std::vector<int>{1, 2}));
    EXPECT_EQ(preview->uncertainty, guessed.reason());
    EXPECT_EQ(preview->rows.size(), 2u);

    ImportOptions chosen;
    // As the other uses show, Columns is the issue column, the first and last draw columns, and
    // the date column, with -1 for no date. Here column 2 (67890) is taken as the draw.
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
    EXPECT_EQ(json.reason(), "字段 a 和字段 b 都可能是号码");
    // Six one-digit columns (a span after the draw, or a count before it): the reader never
    // takes the first or the last five; the preview marks no draw and keeps the issue.
    const std::string six = "2026001 1 2 3 4 5 4\n2026002 5 4 3 2 1 4\n";
    // Six one-digit columns are refused outright. The preview keeps only the issue at column 0,
    // with no draw or date, and gives the start of the run as its single candidate.
    EXPECT_EQ(readImport(six).reason(), "第2-7列都是一位数字，其中哪几列是号码不明确");
    const files::Result<Preview> sixPreview = previewImport(six);
    ASSERT_TRUE(sixPreview);
    EXPECT_EQ(sixPreview->guess, (Columns{0, -1, -1, -1}));
    EXPECT_EQ(sixPreview->drawCandidates, (std::vector<int>{1}));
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
    EXPECT_EQ(reading->draws[0].label, "2026001 20260101");

    // A JSON field chosen by its name; a chosen run of single digits.
    const std::string json = R"([{"id":7,"qh":"2026001","a":"12345","b":"67890"}])";
    // columnNamed maps a JSON field name to its column index, or to -1 when no field has that
    // name.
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
    // A record lacking the chosen draw field is refused by line and field, while the other record
    // is read.
    const files::Result<ImportReading> missing =
        readImport(R"([{"qh":"2026001","b":"67890"},{"qh":"2026002"}])", chosen);
    ASSERT_TRUE(missing);
    EXPECT_EQ(reasonsOf(*missing), "第2行：字段 b 没有开奖号码\n");
    // Draw columns 1 to 5 take the run "1 2 3 4 5" and leave the trailing 9 out. Issue and draw in
    // one column are refused.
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

// The preview must refuse the same bytes as the reading.
TEST_P(ImportRefusalTest, RefusesTheWholeInputNamingWhy) {
    const BadCase& c = GetParam();
    const files::Result<ImportReading> reading = readImport(c.bytes);
    ASSERT_FALSE(reading);
    EXPECT_NE(reading.reason().find(c.reasonPart), std::string::npos) << reading.reason();
    EXPECT_FALSE(previewImport(c.bytes));
}

// Lengths are given explicitly where the bytes contain a NUL, so the string holds all 23 or 27
// bytes. The rows show that a NUL is named by line and byte value and that UTF-16 without a mark
// is refused. They also cover a mix of UTF-8 and GB18030 lines (or parts of a line), GB18030 after
// a UTF-8 mark, and bytes valid in neither. For JSON they cover nesting beyond 16 levels, broken
// text, and no array of objects.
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
    // Draws without an issue are refused unless issueRequired is turned off.
    const files::Result<ImportReading> alone = readImport("12345\n54321\n");
    ASSERT_TRUE(alone);
    EXPECT_EQ(reasonsOf(*alone), "第1行：没有期号\n第2行：没有期号\n");
    options.issueRequired = false;
    EXPECT_EQ(readImport("12345\n54321\n", options)->draws.size(), 2u);
    // Millions of lines that are no draws are no history: refused whole once past 100,000.
    std::string ones;
    // 100,001 lines with a single digit each are all unreadable, which is past the limit, so the
    // whole input is refused with the count and the first line's reason. Dropping the last 10-byte
    // line leaves exactly 100,000 refusals, and then the reading still succeeds.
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
    // Forcing UTF-8 on GB18030 bytes fails. encodingNamed("GBK") gives the encoding reported as
    // "GB18030", the names show that "utf-8" is matched regardless of case, and an unknown name
    // gives no encoding.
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

// ---- Layouts made from a history ---------------------------------------------------------------

// A history written as players' files write it: the draw as one field or digit by digit, beside
// columns that look like part of a draw (a one-digit count, 前三, 后二, 和值, 跨度, a test draw
// joined or digit by digit, sales with thousands groups), with a header or none, in any column
// order, separator, encoding and record order. `expected` is what an exact import reads.
struct Layout {
    std::string bytes;
    bool header = false;
    bool decoys = false;
    std::vector<std::string> expected; // "issue number date", in file order
};

// Kinds of column that can look like part of a draw.
enum class Decoy { Count, FrontThree, BackTwo, Sum, Span, TrialJoined, TrialDigits, Sales };

Layout makeLayout(unsigned seed) {
    // The engine is seeded, so each seed rebuilds the same layout. pick(n) gives 0 to n-1 by
    // modulo.
    std::mt19937 random(seed);
    const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    const auto oneOf = [&](const std::vector<std::string>& words) {
        return words[pick(words.size())];
    };

    // One group of columns: its header cells and the cells of each record.
    struct Group {
        std::vector<std::string> header;
        std::vector<std::vector<std::string>> cells; // per record
    };
    // Each layout has 20 to 49 records. The draw is digit by digit in half of them, there is a
    // date in half, and records run newest first in a third.
    const std::size_t records = 20 + pick(30);
    const bool withDate = pick(2) == 0;
    const bool newestFirst = pick(3) == 0;
    const bool digitByDigit = pick(2) == 0;
    const std::string separator = std::vector<std::string>{",", "\t", " ", "|", "  ", ";"}[pick(6)];
    Layout layout;
    layout.header = pick(2) == 0;

    std::vector<std::string> draws, issues, dates;
    for (std::size_t i = 0; i < records; ++i) {
        std::string draw;
        for (int d = 0; d < 5; ++d) {
            draw += char('0' + pick(10));
        }
        draws.push_back(draw);
        // Issues run on from 2025350. Past 2025365, 635 is added, so i = 16 gives 2025366 + 635 =
        // 2026001 and the year rolls over.
        issues.push_back(std::to_string(2025350 + i + (2025350 + i > 2025365 ? 1000 - 365 : 0)));
        char date[11];
        // Dates use 28-day months from 2026-01-01: i = 28 gives 2026-02-01, and 49 records end at
        // 2026-02-22. Eleven bytes hold the ten characters and the null.
        std::snprintf(date, sizeof date, "2026-%02d-%02d", 1 + int(i / 28), 1 + int(i % 28));
        dates.push_back(date);
    }
    std::vector<Group> groups;
    Group issue{{oneOf({"期号", "issue", "期数", "qihao"})}, {}};
    Group draw;
    Group date{{oneOf({"日期", "开奖日期", "date", "开奖时间"})}, {}};
    if (digitByDigit) {
        draw.header = kPlaceHeaders[pick(kPlaceHeaders.size())];
    } else {
        draw.header = {oneOf({"开奖号码", "号码", "中奖号码", "开奖结果", "opencode", "number"})};
    }
    for (std::size_t i = 0; i < records; ++i) {
        issue.cells.push_back({issues[i]});
        date.cells.push_back({dates[i]});
        std::vector<std::string> cells;
        if (digitByDigit) {
            for (char c : draws[i]) {
                cells.emplace_back(1, c);
            }
        } else {
            cells.push_back(draws[i]);
        }
        draw.cells.push_back(cells);
    }
    groups.push_back(issue);
    groups.push_back(draw);
    if (withDate) {
        groups.push_back(date);
    }
    // Zero to three decoy groups are added, and the same kind may be picked twice.
    const std::size_t decoys = pick(4);
    layout.decoys = decoys > 0;
    for (std::size_t k = 0; k < decoys; ++k) {
        const auto kind = static_cast<Decoy>(pick(8));
        Group g;
        switch (kind) {
        case Decoy::Count:
            g.header = {oneOf({"注数", "中奖注数", "一等奖注数", "winners"})};
            break;
        case Decoy::FrontThree:
            g.header = {"前三"};
            break;
        case Decoy::BackTwo:
            g.header = {"后二"};
            break;
        case Decoy::Sum:
            g.header = {oneOf({"和值", "sum"})};
            break;
        case Decoy::Span:
            g.header = {oneOf({"跨度", "span"})};
            break;
        case Decoy::TrialJoined:
            g.header = {"试机号"};
            break;
        case Decoy::TrialDigits:
            g.header = {"试机号1", "试机号2", "试机号3", "试机号4", "试机号5"};
            break;
        case Decoy::Sales:
            g.header = {oneOf({"销售额", "sales", "奖池", "奖金"})};
            break;
        }
        for (std::size_t i = 0; i < records; ++i) {
            const std::string& d = draws[i];
            // The sum and the highest minus the lowest digit of the real draw feed the Sum and
            // Span decoys, so those values match the draw.
            int sum = 0, low = 9, high = 0;
            for (char c : d) {
                sum += c - '0';
                low = std::min(low, c - '0');
                high = std::max(high, c - '0');
            }
            std::string trial;
            for (int n = 0; n < 5; ++n) {
                trial += char('0' + pick(10));
            }
            switch (kind) {
            case Decoy::Count:
                g.cells.push_back({std::to_string(pick(10))});
                break;
            case Decoy::FrontThree:
                g.cells.push_back({d.substr(0, 3)});
                break;
            case Decoy::BackTwo:
                g.cells.push_back({d.substr(3)});
                break;
            case Decoy::Sum:
                g.cells.push_back({std::to_string(sum)});
                break;
            case Decoy::Span:
                g.cells.push_back({std::to_string(high - low)});
                break;
            case Decoy::TrialJoined:
                g.cells.push_back({trial});
                break;
            case Decoy::TrialDigits: {
                std::vector<std::string> cells;
                for (char c : trial) {
                    cells.emplace_back(1, c);
                }
                g.cells.push_back(cells);
                break;
            }
            case Decoy::Sales: {
                // Sales values run from 1,000,000 to 90,999,999. A comma goes before a digit when
                // the digits left are a multiple of three, so "1234567" becomes "1,234,567". The
                // cell is quoted when comma is the separator, so it stays one cell.
                const std::string n = std::to_string(1000000 + pick(90000000));
                std::string grouped;
                for (std::size_t c = 0; c < n.size(); ++c) {
                    if (c > 0 && (n.size() - c) % 3 == 0) {
                        grouped += ',';
                    }
                    grouped += n[c];
                }
                g.cells.push_back({separator == "," ? "\"" + grouped + "\"" : grouped});
                break;
            }
            }
        }
        groups.push_back(g);
    }
    // Shuffling the groups with the same engine sets the column order for both the header and the
    // records.
    std::shuffle(groups.begin(), groups.end(), random);

    std::string text;
    const auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            text += (c > 0 ? separator : "") + cells[c];
        }
        text += "\n";
    };
    if (layout.header) {
        std::vector<std::string> cells;
        for (const Group& g : groups) {
            cells.insert(cells.end(), g.header.begin(), g.header.end());
        }
        line(cells);
    }
    // Record line numbers start at 2 below a header. Newest first reverses the records, while
    // expected follows file order.
    const std::size_t first = layout.header ? 2 : 1;
    for (std::size_t n = 0; n < records; ++n) {
        const std::size_t i = newestFirst ? records - 1 - n : n;
        std::vector<std::string> cells;
        for (const Group& g : groups) {
            cells.insert(cells.end(), g.cells[i].begin(), g.cells[i].end());
        }
        line(cells);
        layout.expected.push_back(std::to_string(first + n) + ":" + issues[i] + " " + draws[i] +
                                  " " + (withDate ? dates[i] : ""));
    }
    // The text is stored as plain UTF-8, as UTF-8 with a byte order mark, or as GB18030.
    switch (pick(3)) {
    case 0:
        layout.bytes = text;
        break;
    case 1:
        layout.bytes = "\xEF\xBB\xBF" + text;
        break;
    default:
        layout.bytes = gb18030(text);
        break;
    }
    return layout;
}

// Each import is exact, or the reader asks; never a misread. A header that names the columns,
// or a file with nothing beside the draw that could pass for it, is always read.
void expectExactOrAsked(unsigned seed) {
    const Layout layout = makeLayout(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + layout.bytes.substr(0, 400));
    const files::Result<ImportReading> reading = readImport(layout.bytes);
    if (!reading) {
        // A refusal is accepted only as the column question, and only for a layout with no header
        // and at least one decoy. Any success must read every line with no refusal and match
        // exactly.
        EXPECT_EQ(reading.failure().code, kDrawColumnsAsked) << reading.reason();
        EXPECT_TRUE(!layout.header && layout.decoys) << reading.reason();
        return;
    }
    EXPECT_TRUE(reading->refused.empty()) << reasonsOf(*reading);
    EXPECT_EQ(drawsOf(*reading), layout.expected);
}

TEST(DrawImportLayouts, EachIsReadExactlyOrAsked) {
    // Seeds 1 to 600 each build and check one layout.
    for (unsigned seed = 1; seed <= 600; ++seed) {
        expectExactOrAsked(seed);
    }
}

// Layouts an earlier reader misread without a word (it took the first five of six one-digit
// columns, a test draw beside the draw, a count before the digits): kept whatever range the
// property runs over.
TEST(DrawImportLayouts, SeedsThatOnceFailed) {
    for (unsigned seed :
         {6u,   7u,   22u,  33u,  41u,  46u,  47u,  51u,  64u,  72u,  78u,  101u, 107u,
          114u, 115u, 127u, 144u, 153u, 176u, 227u, 277u, 291u, 293u, 323u, 343u, 411u,
          414u, 447u, 448u, 481u, 492u, 497u, 519u, 553u, 554u, 558u, 567u, 569u, 583u}) {
        expectExactOrAsked(seed);
    }
}

// ---- Header words -------------------------------------------------------------------------------

// Each word in a small file that, read without the header, holds more than one thing that could
// be the draw: the header alone tells the draw from the rest.
struct HeaderWordCase {
    std::string word;
    std::string text;
    std::string draw; // what is read: "issue number"
};

// Each file pairs a header word with records that hold a second draw-like value. A named draw
// field sits beside an unnamed test draw, and place headers sit beside an extra digit 9. A decoy
// word names a one-digit column before an unnamed run, or a five-digit column before the draw. A
// named five-digit issue and an eight-digit date are also included.
std::vector<HeaderWordCase> headerWordCases() {
    std::vector<HeaderWordCase> cases;
    // The draw as one field, beside a test draw no header names.
    for (const char* word : {"开奖号码", "号码", "中奖号码", "开奖结果", "opencode", "number",
                             "numbers", "draw", "result", "winning_numbers"}) {
        cases.push_back(
            {word, std::string("期号,") + word + ",\n2026001,12345,67890\n", "2026001 12345"});
    }
    // By place, the run followed by one more one-digit column.
    for (const std::vector<std::string>& places : kPlaceHeaders) {
        std::string header = "期号";
        for (const std::string& p : places) {
            header += "," + p;
        }
        cases.push_back({places[0], header + ",\n2026001,1,2,3,4,5,9\n", "2026001 12345"});
    }
    // Never the draw: a one-digit column before a run of five no header names.
    for (const char* word : {"注数", "中奖注数", "一等奖注数", "winners", "试机号", "前三", "后二",
                             "和值", "sum", "跨度", "span", "销售额", "sales", "奖池", "奖金"}) {
        cases.push_back(
            {word, std::string("期号,") + word + ",,,,,\n2026001,7,1,2,3,4,5\n", "2026001 12345"});
        // ... and a five-digit column before the draw.
        cases.push_back(
            {word, std::string("期号,") + word + ",\n2026001,67890,12345\n", "2026001 12345"});
    }
    // The issue and the date by name, though an issue of five digits looks like a draw.
    cases.push_back({"期号", "期号,\n26001,12345\n", "2026001 12345"});
    cases.push_back({"日期", "期号,日期,\n2026001,20260101,12345\n", "2026001 12345 2026-01-01"});
    return cases;
}

TEST(DrawImportHeaderWords, TheHeaderDecides) {
    for (const HeaderWordCase& c : headerWordCases()) {
        SCOPED_TRACE(c.word + "\n" + c.text);
        // With the header present exactly one draw must be read, and its issue, number and date
        // (if any) must match.
        const files::Result<ImportReading> reading = readImport(c.text);
        ASSERT_TRUE(reading) << reading.reason();
        ASSERT_EQ(reading->draws.size(), 1u) << reasonsOf(*reading);
        const DrawEntry& e = reading->draws[0].entry;
        EXPECT_EQ(e.issue + " " + e.number + (e.date.empty() ? "" : " " + e.date), c.draw);
        // Without its header the same records are not read as a draw the reader picked.
        const std::string records = c.text.substr(c.text.find('\n') + 1);
        const files::Result<ImportReading> bare = readImport(records);
        EXPECT_TRUE(!bare || bare->draws.empty() || bare->draws[0].entry.number == "12345")
            << "read without the header as " << bare->draws[0].entry.number;
    }
}

} // namespace
} // namespace zorvane::draws

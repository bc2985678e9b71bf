/*
 * Runs textExcerpt over a table of inputs. The excerpt cuts after max characters, not bytes, and
 * adds an ellipsis only when something was dropped. Tabs, newlines and DEL become spaces. Each
 * byte of malformed UTF-8 becomes the same three-byte sequence, so two bad bytes give two copies
 * and three give three.
 */
#include "engine/text_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvane {
namespace {

TEST(TextExcerptTest, ShortPrintableAndCutAtCharacters) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string expected;
    };
    // max counts whole characters, so the four-byte emoji counts as one and is never split.
    const Case cases[] = {
        {"keep:501:大数", 60, "keep:501:大数"},
        {"", 5, ""},
        {"abcdef", 3, "abc…"},
        {"abc", 3, "abc"},
        {"大小单双和", 2, "大小…"},    // characters, not bytes
        {"a\tb\nc\x7f", 10, "a b c "}, // control characters
        {"1\xff"
         "2",
         10,
         "1\xEF\xBF\xBD"
         "2"},                                                        // a stray byte
        {"\xE5\xA4", 10, "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // a character cut short
        {"\xC0\xAF", 10, "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // an overlong form
        {"\xED\xA0\x80", 10, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate
        {"😀x", 1, "😀…"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textExcerpt(c.text, c.max), c.expected) << c.text;
    }
}

} // namespace
} // namespace zorvane

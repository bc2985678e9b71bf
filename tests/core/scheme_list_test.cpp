/*
 * Checks that schemeListOfText runs a scheme text and returns the kept numbers as one string, each
 * followed by a space, or else the reader's reason. It also checks that schemeListOfFile fails for
 * a path that does not exist.
 */
#include "editing/scheme_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorvane::editing {
namespace {

using ::testing::HasSubstr;

TEST(SchemeListTest, GivesTheGeneratedListOrSaysWhy) {
    const auto list = schemeListOfText("stars=2\nunion=1\ngroup=1\n"
                                       "keep:201:复式 1,2\nkeep:201:复式 2,3\n");
    ASSERT_TRUE(list.ok()) << list.reason();
    EXPECT_EQ(*list, "12 23 ");

    EXPECT_THAT(schemeListOfText("stars=2\ncolour=red\n").reason(), HasSubstr("第2行"));
    EXPECT_THAT(schemeListOfText("stars=2\ntolerance=0-3\nkeep:201:复式 1,2\n").reason(),
                HasSubstr("容错"));
    EXPECT_FALSE(schemeListOfFile("/no/such/scheme").ok());
}

} // namespace
} // namespace zorvane::editing

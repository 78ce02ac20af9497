/*
 * Checks that intOr accepts blanks around a single whole number and returns the fallback for
 * anything else.
 */
#include "platform/text_number.h"

#include <gtest/gtest.h>

namespace tillsetup::platform {
namespace {

TEST(TextNumber, IntOrReadsA32BitIntegerOrGivesTheFallback) {
    // 2147483648 is one too large and gives the fallback 9. The smallest int is written as a
    // subtraction because its digits alone exceed int.
    const struct {
        const char* text;
        int fallback;
        int expected;
    } cases[] = {
        {"", 1, 1},           {"   ", 0, 0},
        {"12", 0, 12},        {" -5 ", 0, -5},
        {"+7", 0, 7},         {"12ab", 1, 1},
        {"ab", 0, 0},         {"2147483647", 0, 2147483647},
        {"2147483648", 9, 9}, {"-2147483648", 0, -2147483647 - 1},
        {"1.5", 3, 3},        {"+-1", 4, 4},
        {"+", 6, 6},          {"\t42\r\n", 0, 42},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intOr(c.text, c.fallback), c.expected) << "'" << c.text << "'";
    }
}

}  // namespace
}  // namespace tillsetup::platform

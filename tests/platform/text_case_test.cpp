/*
 * Checks that upperAscii raises only the letters a to z: neighbouring characters such as the
 * backquote and the brace, and both bytes of an accented UTF-8 letter, come back unchanged.
 */
#include "platform/text_case.h"

#include <gtest/gtest.h>

namespace tillsetup::platform {

TEST(TextCase, UpperAsciiChangesOnlyTheAsciiLetters) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"demo-0001", "DEMO-0001"},
        {"Localhost:c:\\data", "LOCALHOST:C:\\DATA"},
        {"set term ^ ;", "SET TERM ^ ;"},
        {"caf\xC3\xA9", "CAF\xC3\xA9"},  // UTF-8 letters stay as they are
        {"[az]{AZ}`@", "[AZ]{AZ}`@"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(upperAscii(c.text), c.expected) << c.text;
    }
}

}  // namespace tillsetup::platform

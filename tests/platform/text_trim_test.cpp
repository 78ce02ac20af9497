#include "platform/text_trim.h"

#include <gtest/gtest.h>

namespace tillsetup::platform {

TEST(TextTrim, DropsOnlyTheBlanksAtEitherEnd) {
    const struct {
        const char* text;
        const char* blanks;
        const char* expected;
    } cases[] = {
        {"", " \t\r\n", ""},
        {" \t\r\n", " \t\r\n", ""},
        {"  a b \r\n", " \t\r\n", "a b"},
        {"\tkey = value\t", " \t\r\n", "key = value"},
        {" line\r", " \t", "line\r"},  // a blank set without CR keeps it
        {"x", " ", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimmed(c.text, c.blanks), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(trimmed(" both default \n"), "both default");
}

}  // namespace tillsetup::platform

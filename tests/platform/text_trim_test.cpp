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

TEST(TextTrim, TrimBlanksDropsEveryControlCharacterAtEitherEnd) {
    EXPECT_EQ(trimBlanks(" \t a b \r\n"), "a b");
    // DEL is no control character here, and one inside the text stays.
    EXPECT_EQ(trimBlanks(std::string("\x01\x1f x\x00\x7f", 7)), std::string("x\x00\x7f", 3));
    EXPECT_EQ(trimBlanks(" \x02 "), "");
    EXPECT_EQ(trimBlanks(""), "");
}

}  // namespace tillsetup::platform

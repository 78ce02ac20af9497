/*
 * Checks two building blocks of the database layer: text conversion between UTF-8 and
 * Windows-1252, and reading a Value as text, integer, number or date. The conversion either
 * returns a string or fills a buffer given by the caller, and both forms must agree. Reading a
 * Value treats null as an empty result but throws Error for text it cannot interpret.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "db/charset.h"
#include "db/error.h"
#include "db/value.h"

namespace tillsetup::db {
namespace {

TEST(Charset, ConvertsBetweenUtf8AndWin1252) {
    const struct {
        std::string utf8;
        std::string win1252;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xE9"},                  // é
        {"\xE2\x82\xAC 5", "\x80 5"},                // €
        {"\xC5\x93uvre", "\x9Cuvre"},                // œ
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},  // “q”
        {"\xC3\xBF", "\xFF"},                        // ÿ
        {std::string("\0\t\x7F", 3), std::string("\0\t\x7F", 3)},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToWin1252(c.utf8), c.win1252) << c.utf8;
        EXPECT_EQ(win1252ToUtf8(c.win1252), c.utf8) << c.utf8;
        // The buffer has just the size needed, and the "#" filling would show any byte left
        // unwritten.
        std::string buffer(c.win1252.size(), '#');
        EXPECT_EQ(utf8ToWin1252(c.utf8, buffer.data(), buffer.size()), c.win1252.size());
        EXPECT_EQ(buffer, c.win1252) << c.utf8;
    }
}

TEST(Charset, WritesNothingIntoABufferTooSmall) {
    for (const std::string utf8 : {"abcd", "caf\xC3\xA9"}) {
        std::string buffer(3, '#');
        // The return value is the size needed, even when nothing is written, so a caller can
        // compare it with the buffer's size to notice the failure. It counts Windows-1252 bytes:
        // "café" takes 5 bytes in UTF-8 but 4 here.
        EXPECT_EQ(utf8ToWin1252(utf8, buffer.data(), buffer.size()), 4u) << utf8;
        EXPECT_EQ(buffer, "###") << utf8;
    }
}

TEST(Charset, ReplacesWhatWin1252CannotHold) {
    // Each character becomes a single "?", not one for each byte: the first takes three bytes in
    // UTF-8 and the emoji four.
    EXPECT_EQ(utf8ToWin1252("\xE4\xB8\xAD-\xF0\x9F\x98\x80"), "?-?");  // 中, an emoji
    // A stray byte that is not UTF-8 is taken as it is.
    EXPECT_EQ(utf8ToWin1252("a\xE9z"), "a\xE9z");
}

TEST(Value, ReadsAsTextIntegerNumberAndDate) {
    EXPECT_EQ(toText(Value{}), "");
    EXPECT_EQ(toText(Value{std::int64_t{-42}}), "-42");
    EXPECT_EQ(toText(Value{12.5}), "12.5");
    // A fraction of zero is left out of the text; otherwise it follows as four digits, as in the
    // next check.
    EXPECT_EQ(toText(Value{DateTime{2024, 2, 29, 13, 5, 9, 0}}), "2024-02-29 13:05:09");
    EXPECT_EQ(toText(Value{DateTime{2024, 2, 29, 13, 5, 9, 1234}}), "2024-02-29 13:05:09.1234");

    EXPECT_EQ(toInteger(Value{}), 0);
    EXPECT_EQ(toInteger(Value{std::string(" 17 ")}), 17);
    EXPECT_EQ(toInteger(Value{std::string("-3")}), -3);
    // A double is rounded to the nearest integer, while the text "1.5" is refused below.
    EXPECT_EQ(toInteger(Value{2.6}), 3);
    // Empty and blank texts throw here, although a null gives 0: a missing value is accepted, an
    // unreadable one is not.
    for (const char* bad : {"", "12a", "abc", "1.5", " "}) {
        EXPECT_THROW((void)toInteger(Value{std::string(bad)}), Error) << bad;
    }
    EXPECT_DOUBLE_EQ(toDouble(Value{std::string("2.25")}), 2.25);
    EXPECT_THROW((void)toDouble(Value{std::string("x")}), Error);
    // Text is not parsed as a date, even in a common format; a null gives the default DateTime.
    EXPECT_THROW((void)toDateTime(Value{std::string("2024-01-01")}), Error);
    EXPECT_EQ(toDateTime(Value{}), DateTime{});
}

}  // namespace
}  // namespace tillsetup::db

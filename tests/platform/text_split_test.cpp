/*
 * Checks two ways of cutting text: splitLines, which drops empty lines but keeps blanks within a
 * line, and the pair beforeFirst and afterFirst, which trim their results.
 */
#include "platform/text_split.h"

#include <gtest/gtest.h>

namespace tillsetup::platform {
namespace {

TEST(TextSplit, LinesDropTheirEndsAndEmptyLines) {
    const struct {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"\n\r\n\n", {}},
        {"one", {"one"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\n\ntwo", {"one", "two"}},
        {"a\rb\r\n", {"a\rb"}},  // only the CR of a CRLF ends a line
        {" padded \n", {" padded "}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.expected) << c.text;
    }
}

TEST(TextSplit, BeforeAndAfterTheFirstDelimiterWithoutBlanks) {
    // Only the first delimiter counts, so the colon after the drive letter in srv1:d:\data\pos.fdb
    // stays in the second part. When the delimiter is empty or does not occur, both functions
    // return the whole trimmed text, so equal results can mean that nothing was split.
    const struct {
        const char* text;
        const char* delimiter;
        const char* before;
        const char* after;
    } cases[] = {
        {"srv1:d:\\data\\pos.fdb", ":", "srv1", "d:\\data\\pos.fdb"},
        {" srv1 : path ", ":", "srv1", "path"},
        {"  nocolon\t", ":", "nocolon", "nocolon"},
        {"a::b", "::", "a", "b"},
        {"Host/3050:ALIAS", ":", "Host/3050", "ALIAS"},
        {":only after", ":", "", "only after"},
        {"only before:", ":", "only before", ""},
        {"aXb", "x", "aXb", "aXb"},  // the delimiter is found with regard to case
        {"a:b", "", "a:b", "a:b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(beforeFirst(c.text, c.delimiter), c.before) << c.text << " at " << c.delimiter;
        EXPECT_EQ(afterFirst(c.text, c.delimiter), c.after) << c.text << " at " << c.delimiter;
    }
}

}  // namespace
}  // namespace tillsetup::platform

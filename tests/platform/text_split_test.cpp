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

}  // namespace
}  // namespace tillsetup::platform

/*
 * Checks how a Windows command line is cut into arguments, where a drive path starts inside an
 * argument, and how an argument is quoted. Two tests compare with tables of fixed answers; the
 * last sends quoted text back through the splitter, so quoting and splitting must agree with each
 * other.
 */
#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace tillsetup::platform {
namespace {

// Backslashes are special only in front of a quote: a pair gives one, and an odd one left over
// makes the quote literal. Three backslashes and a quote thus give one backslash and a quote,
// while the two in a\\b both stay. An empty pair of quotes still counts as an argument.
TEST(WindowsCommandLine, SplitsByTheWindowsRules) {
    const struct {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"x -p\"k!rom!sa\" -o\"C:\\my dir\\\"", {"x", "-pk!rom!sa", "-oC:\\my dir\""}},
        {"\"C:\\my dir\\\\\" next", {"C:\\my dir\\", "next"}},
        {"a\\\\b c\\d", {"a\\\\b", "c\\d"}},
        {"a\\\"b", {"a\"b"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"\"", {""}},
        {"/SP- /VERYSILENT /DIR=\"C:\\Program Files\\Firebird\"",
         {"/SP-", "/VERYSILENT", "/DIR=C:\\Program Files\\Firebird"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitWindowsCommandLine(c.text), c.expected) << c.text;
    }
}

// The answer is the offset of the drive letter: 5 for /DIR=C:\..., after the five characters of
// /DIR=. A colon with no slash after it is no path.
TEST(WindowsCommandLine, FindsDrivePathsAfterSwitchesAndEquals) {
    const struct {
        const char* argument;
        std::size_t at;
    } cases[] = {
        {"C:\\dir\\a.zip", 0},
        {"-oC:\\dir\\", 2},
        {"/DIR=C:\\Program Files\\Firebird", 5},
        {"--target=d:/x", 9},
        {"x", std::string::npos},
        {"-pk!rom!sa", std::string::npos},
        {"ab:C:\\x", std::string::npos},
        {"C:", std::string::npos},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findDrivePath(c.argument), c.at) << c.argument;
    }
}

TEST(WindowsCommandLine, QuotedArgumentsSplitBackUnchanged) {
    const std::string texts[] = {
        "plain",         "with blank", "C:\\dir\\",  "C:\\my dir\\", "say \"hi\"",
        "back\\\"quote", "",           "-pk!rom!sa", "tab\there",    "\\\\server",
    };
    for (const std::string& text : texts) {
        const std::string line = "first " + windowsArgument(text) + " last";
        EXPECT_EQ(splitWindowsCommandLine(line), (std::vector<std::string>{"first", text, "last"}))
            << line;
        // The body comes without its outer quotes, so that a switch such as -o can stand in front
        // of them.
        EXPECT_EQ(splitWindowsCommandLine("-o\"" + quotedArgumentBody(text) + "\""),
                  std::vector<std::string>{"-o" + text})
            << text;
    }
    EXPECT_EQ(windowsArgument("plain"), "plain");
    // The final backslash is doubled, or it would escape the closing quote.
    EXPECT_EQ(windowsArgument("C:\\my dir\\"), "\"C:\\my dir\\\\\"");
}

}  // namespace
}  // namespace tillsetup::platform

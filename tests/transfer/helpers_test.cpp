/*
 * Checks the small text helpers with tables of inputs and expected results, then the temp folder
 * lookup and the program launchers. The launcher tests work in a TempImage, which maps Windows
 * paths to host files, so the "exe" files here are shell scripts.
 */
#include <gtest/gtest.h>

#include "support/host_command.h"
#include "support/recording_view.h"
#include "support/temp_image.h"
#include "transfer/helpers.h"

namespace tillsetup {
namespace {

TEST(Helpers, withFinalBackslash) {
    // Only a backslash counts as final: "C:/W/" still gets one added, and empty text becomes a
    // lone backslash.
    EXPECT_EQ(withFinalBackslash("C:\\W"), "C:\\W\\");
    EXPECT_EQ(withFinalBackslash("C:\\W\\"), "C:\\W\\");
    EXPECT_EQ(withFinalBackslash(""), "\\");
    EXPECT_EQ(withFinalBackslash("C:/W/"), "C:/W/\\");
}

TEST(Helpers, splitAt) {
    // The split is at the first delimiter, so R of "srv1:d:\data\pos.fdb" keeps the drive's colon.
    // Both parts come back trimmed, and the side letter may be lower case. An unknown side gives
    // empty text, but without a delimiter the whole trimmed text comes back whatever the side.
    const struct {
        const char* text;
        const char* delimiter;
        const char* side;
        const char* expected;
    } cases[] = {
        {"srv1:d:\\data\\pos.fdb", ":", "L", "srv1"},
        {"srv1:d:\\data\\pos.fdb", ":", "R", "d:\\data\\pos.fdb"},
        {"srv1:d:\\data\\pos.fdb", ":", "M", ":"},
        {"srv1:d:\\data\\pos.fdb", ":", "l", "srv1"},
        {"srv1:d:\\data\\pos.fdb", ":", "X", ""},
        {" srv1 : path ", ":", "L", "srv1"},
        {" srv1 : path ", ":", "R", "path"},
        {"  nocolon\t", ":", "L", "nocolon"},
        {"  nocolon\t", ":", "R", "nocolon"},
        {"  nocolon\t", ":", "X", "nocolon"},
        {"a::b", "::", "R", "b"},
        {"Host/3050:ALIAS", ":", "L", "Host/3050"},
        {"aXb", "x", "L", "aXb"},  // the delimiter is found with regard to case
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitAt(c.text, c.delimiter, c.side), c.expected)
            << c.text << " at " << c.delimiter << " side " << c.side;
    }
}

TEST(Helpers, StrToIntDefAndTrim) {
    // The whole trimmed text must be a number that fits an int; otherwise the fallback is
    // returned. So "12ab" gives 1, not 12, and 2147483648, one above the maximum, gives 9. The
    // minimum is written as a subtraction because 2147483648 is no int literal.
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intOr(c.text, c.fallback), c.expected) << "'" << c.text << "'";
    }
    EXPECT_EQ(trimBlanks(" \t a b \r\n"), "a b");
    EXPECT_EQ(trimBlanks(""), "");
}

TEST(Helpers, GetTempDirEndsWithBackslashInsideTheImage) {
    testing::TempImage image;
    const std::string temp = tempFolder(image.os());
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '\\');
    EXPECT_TRUE(std::filesystem::is_directory(image.host(temp)));
}

TEST(Helpers, RunAndWaitKeepsTheWindowAliveAndReportsStart) {
    testing::TempImage image;
    testing::RecordingView view;
    // The short sleep keeps the program running long enough for the wait to process messages. Exit
    // code 4 still yields true, because the result tells whether the program started, not how it
    // ended.
    testing::writeFile(image.host("C:\\t\\nap.exe"), "#!/bin/sh\nsleep 0.2\nexit 4\n", true);
    EXPECT_TRUE(runWaiting(image.os(), view, "C:\\t\\nap.exe", "", ""));
    EXPECT_GT(view.processMessagesCalls, 0);

    // Reset so that the next count belongs to the failed start alone, which must return without
    // waiting.
    view.processMessagesCalls = 0;
    EXPECT_FALSE(runWaiting(image.os(), view, "C:\\t\\missing.exe", "", ""));
    EXPECT_EQ(view.processMessagesCalls, 0);

    // The application terminating ends the wait although the program still runs.
    testing::writeFile(image.host("C:\\t\\slow.exe"),
                       "#!/bin/sh\necho $$ > \"$TILLSETUP_IMAGE/slow.pid\"\nexec sleep 30\n", true);
    // Set before the launch, yet the program is still started; only the wait is cut short, giving
    // started without finished. The script's exec keeps the shell's process id, so the pid file
    // names the sleep itself.
    view.terminated = true;
    const auto outcome = runForOutcome(image.os(), view, "C:\\t\\slow.exe", "", "");
    EXPECT_TRUE(outcome.started);
    EXPECT_FALSE(outcome.finished);
    // The abandoned program would otherwise outlive the test by up to 30 seconds.
    testing::killProcessFromPidFile(image.root() / "slow.pid");
}

}  // namespace
}  // namespace tillsetup

/*
 * Starts the built program as a child process and checks what a caller can see of it: the exit
 * code and the captured output. Both tests go through runProgram, which puts one command line
 * together from an environment part, the binary and the arguments. The settings test also looks at
 * the folders the program leaves on disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/host_command.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

testing::CommandResult runProgram(const std::string& arguments,
                                  const std::string& environment = "") {
    // The environment text stands in front of the binary, so it can hold variable settings or a
    // whole wrapper such as env or timeout, which then starts the program.
    return testing::runCommand(environment + " " + TILLSETUP_BINARY + " " + arguments);
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
    const auto version = runProgram("--version", "env -u DISPLAY QT_QPA_PLATFORM=");
    EXPECT_EQ(version.code, 0);
    EXPECT_NE(version.output.find("TillSetup V6.4"), std::string::npos) << version.output;

    const auto help = runProgram("--help", "env -u DISPLAY QT_QPA_PLATFORM=");
    EXPECT_EQ(help.code, 0);
    for (const char* word : {"--settings", "CustomerMasterPath", "TrustedDigests"}) {
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(help.output.find("cellarbox"), std::string::npos) << "a password was printed";

    const auto unknown = runProgram("--frobnicate");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.output.find("--frobnicate"), std::string::npos);
}

TEST(CommandLine, BadSettingsLinesAreNamedAndTheImageIsCreated) {
    testing::TempDir dir;
    const auto settings = dir.path() / "bad.ini";
    testing::writeFile(settings, "[TillSetup]\nStationImage=" + (dir.path() / "img").string() +
                                     "\nnonsense\nDbAdminPassword=topsecret\n");
    // The window is never shown: the offscreen platform with a zero-second event loop would
    // still need a person to close it, so the program is stopped by a timeout of its own.
    const auto result = runProgram("--settings '" + settings.string() + "'",
                                   "QT_QPA_PLATFORM=offscreen timeout -s KILL 3");
    EXPECT_NE(result.output.find(settings.string() + ", line 3"), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("topsecret"), std::string::npos) << result.output;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "img/drives/c/Windows/System32"));
}

}  // namespace
}  // namespace tillsetup

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "support/temp_image.h"

namespace tillsetup {
namespace {

struct Result {
    int code = -1;
    std::string output;
};

Result runProgram(const std::string& arguments, const std::string& environment = "") {
    Result result;
    const std::string command =
        environment + " " + std::string(TILLSETUP_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = ::pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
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

/*
 * Checks the list of running programs that an image shows, and the ending of programs picked from
 * it. The tests start real host processes from files in an image, look them up by Windows path or
 * by pid, and compare with what the host says through waitpid and /proc. Two images live side by
 * side, so that one can be shown not to see or end the other's programs. Whatever is still listed
 * at the end is killed by the fixture.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <cerrno>
#include <optional>

#include "platform/text_case.h"
#include "support/host_command.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using testing::readFile;
using testing::TempImage;
using testing::writeFile;

// Also the exact spelling expected back from the list, whatever case the program was opened with.
constexpr const char* kPosProgram = "C:\\Corvane\\Tillora\\orvacaisse.exe";

// Stands for the POS program: runs until killed (two minutes at most, should a test fail).
constexpr const char* kRunsOn =
    "#!/bin/sh\n"
    "i=0; while [ $i -lt 120 ]; do sleep 1; i=$((i+1)); done\n";

// The entry whose file-name part is ORVACAISSE.EXE, compared as the installer compares it.
std::optional<platform::ProcessEntry> findPosProgram(platform::Processes& processes) {
    // Without a separator find_last_of gives npos, and adding 1 wraps it to 0, so the whole text
    // is taken as the name.
    for (const auto& entry : processes.snapshot()) {
        const auto name = entry.exeFile.substr(entry.exeFile.find_last_of("\\/") + 1);
        if (platform::upperAscii(name) == "ORVACAISSE.EXE") {
            return entry;
        }
    }
    return std::nullopt;
}

bool isListed(platform::Processes& processes, std::uint32_t pid) {
    for (const auto& entry : processes.snapshot()) {
        if (entry.pid == pid) {
            return true;
        }
    }
    return false;
}

// With WNOHANG waitpid gives 0 for a child still running and its pid for one that has ended, which
// it also reaps. Only -1 with ECHILD means the process is not ours.
bool isOurChild(std::uint32_t pid) {
    return ::waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG) != -1 || errno != ECHILD;
}

class ProcessList : public ::testing::Test {
protected:
    TempImage image;
    TempImage otherImage;

    // Runs before the images are destroyed, so their lists can still be read; a test that stopped
    // halfway leaves no listed program behind.
    ~ProcessList() override {
        for (TempImage* each : {&image, &otherImage}) {
            for (const auto& entry : each->os().processes().snapshot()) {
                ::kill(static_cast<pid_t>(entry.pid), SIGKILL);
            }
        }
    }
    // Gives 0 when the program did not show up in the list, so callers must check before using the
    // pid.
    std::uint32_t openPosProgram(TempImage& in) {
        writeFile(in.host(kPosProgram), kRunsOn);
        EXPECT_TRUE(in.os().processes().shellOpen({kPosProgram, "", ""}));
        const auto entry = findPosProgram(in.os().processes());
        return entry ? entry->pid : 0;
    }
};

TEST_F(ProcessList, AnOpenedProgramIsListedUnderItsImagePathUntilTerminated) {
    // The copy of sleep needs its 120 seconds as a parameter; the scripts carry their own limit.
    const struct {
        const char* what;
        std::string content;
        bool runBit;
        const char* parameters;
    } cases[] = {
        {"script without run bit", kRunsOn, false, ""},
        {"script with run bit", kRunsOn, true, ""},
        {"binary", readFile("/bin/sleep"), false, "120"},
    };
    auto& processes = image.os().processes();
    for (const auto& c : cases) {
        // Starts each round with a new file, so that the run bit of the round before cannot
        // linger.
        std::filesystem::remove(image.host(kPosProgram));
        writeFile(image.host(kPosProgram), c.content, c.runBit);
        ASSERT_TRUE(processes.shellOpen(
            {"c:\\corvane\\tillora\\ORVACAISSE.EXE", c.parameters, "C:\\Corvane\\Tillora"}))
            << c.what;
        // Looked up at once, with no waiting: the program must be listed by the time shellOpen
        // returns.
        const auto entry = findPosProgram(processes);
        ASSERT_TRUE(entry.has_value()) << c.what;
        EXPECT_EQ(entry->exeFile, kPosProgram) << c.what;
        EXPECT_FALSE(isOurChild(entry->pid)) << c.what;

        EXPECT_TRUE(processes.terminate(entry->pid, 1)) << c.what;
        // Likewise the program must be gone from the list as soon as terminate returns.
        EXPECT_FALSE(isListed(processes, entry->pid)) << c.what;
        EXPECT_FALSE(findPosProgram(processes).has_value()) << c.what;
    }
}

TEST_F(ProcessList, ProcessesOutsideTheImageAreNeitherListedNorTerminated) {
    const std::uint32_t other = openPosProgram(otherImage);
    ASSERT_NE(other, 0U);
    auto& processes = image.os().processes();
    EXPECT_FALSE(isListed(processes, other));
    // To kill(), 0 means the caller's whole process group, so a pid passed on unchecked would hit
    // the test itself. The others are a program of another image, the first process of the system
    // and this test program.
    for (const std::uint32_t pid : {other, 0U, 1U, static_cast<std::uint32_t>(::getpid())}) {
        EXPECT_FALSE(processes.terminate(pid, 1)) << pid;
    }
    EXPECT_TRUE(isListed(otherImage.os().processes(), other));
}

TEST_F(ProcessList, AProgramThatEndedIsNotListed) {
    // Left running by a wait given up at once; once it ends it is a zombie until it is reaped.
    writeFile(image.host("C:\\Tools\\brief.exe"),
              "#!/bin/sh\n"
              "echo $$ > \"$TILLSETUP_IMAGE/brief.tmp\"; mv \"$TILLSETUP_IMAGE/brief.tmp\" "
              "\"$TILLSETUP_IMAGE/brief.pid\"\n"
              "i=0; while [ ! -e \"$TILLSETUP_IMAGE/go\" ] && [ $i -lt 600 ]; do sleep 0.1; "
              "i=$((i+1)); done\n");
    auto& processes = image.os().processes();
    // The callback refuses at the first question, so the call returns while the script still runs.
    ASSERT_FALSE(
        processes.runAndWait({"C:\\Tools\\brief.exe", "", ""}, [] { return false; }).finished);
    // The script writes its pid under another name and then renames the file, so once it appears
    // it is complete.
    ASSERT_TRUE(testing::waitForFile(image.root() / "brief.pid"));
    const auto pid = static_cast<pid_t>(std::stol(readFile(image.root() / "brief.pid")));
    EXPECT_TRUE(isListed(processes, static_cast<std::uint32_t>(pid)));

    writeFile(image.root() / "go", "");
    const auto status = "/proc/" + std::to_string(pid) + "/status";
    // Ended means that the status can no longer be read or that it shows a zombie; which one is
    // seen depends on when the process is reaped.
    const auto ended = [&] {
        const std::string text = readFile(status);
        return text.empty() || text.find("\nState:\tZ") != std::string::npos;
    };
    // Waits five seconds at most; the script looks for the go file about every tenth of a second.
    for (int i = 0; i < 500 && !ended(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(ended());
    EXPECT_FALSE(isListed(processes, static_cast<std::uint32_t>(pid)));
    // A signal to a zombie would succeed, so terminate has to tell an ended program from a running
    // one itself.
    EXPECT_FALSE(processes.terminate(static_cast<std::uint32_t>(pid), 1));
}

}  // namespace
}  // namespace tillsetup

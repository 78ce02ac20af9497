/*
 * Checks how programs of an image are started, either waited for with runAndWait or left to
 * themselves with shellOpen. Small shell scripts stored as .exe files write down what they were
 * given, and the tests read those records from the image. A callback passed to runAndWait is asked
 * while the program runs whether to go on waiting; the tests count its calls to see when the wait
 * polls, gives up or never begins. Requests that cannot be started are tried both ways.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "support/host_command.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using testing::readFile;
using testing::TempImage;
using testing::writeFile;

// A script that records its arguments, working folder and image, one per line.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "out=\"$TILLSETUP_IMAGE/drives/c/record.txt\"\n"
    ": > \"$out\"\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
    "printf 'cwd=%s\\n' \"$(pwd)\" >> \"$out\"\n"
    "printf 'image=%s\\n' \"$TILLSETUP_IMAGE\" >> \"$out\"\n"
    "exit 3\n";

// The interface is written platform::Processes because this class has the same name.
class Processes : public ::testing::Test {
protected:
    TempImage image;
    platform::Processes& processes() { return image.os().processes(); }
};

TEST_F(Processes, PassesArgumentsByWindowsRulesWithDrivePathsMapped) {
    // No run bit: Windows does not need one.
    writeFile(image.host("C:\\Tools\\Record.exe"), kRecorder, false);
    // The working folder has to exist, or the program would not be started at all.
    std::filesystem::create_directories(image.host("C:\\Work Dir"));
    int polls = 0;
    // The quotes go, the blanks inside them stay, and drive paths become host paths even behind a
    // switch: -o"C:\Work Dir\out" arrives as -o, the image's drive folder and /Work Dir/out. The !
    // in the -p switch is left alone.
    const auto outcome = processes().runAndWait(
        {"c:\\tools\\record.exe",
         "x -p\"k!rom!sa\" -o\"C:\\Work Dir\\out\" \"C:\\Work Dir\\a b.zip\" plain",
         "C:\\Work Dir"},
        [&] {
            ++polls;
            return true;
        });
    ASSERT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.finished);
    // The script's own exit code, handed through.
    EXPECT_EQ(outcome.exitCode, 3);
    // How often it is asked depends on how long the script runs, so only the lower limit is fixed.
    EXPECT_GE(polls, 1);
    const auto drive = (image.root() / "drives/c").string();
    EXPECT_EQ(readFile(image.host("C:\\record.txt")),
              "x\n-pk!rom!sa\n-o" + drive + "/Work Dir/out\n" + drive + "/Work Dir/a b.zip\n" +
                  "plain\ncwd=" + drive + "/Work Dir\nimage=" + image.root().string() + "\n");
}

TEST_F(Processes, BareNamesAreFoundInSystem32AndBuiltinsRun) {
    writeFile(image.host("C:\\Windows\\System32\\tool.exe"), kRecorder, true);
    // The name comes without folder or extension and in another case. The empty callback is
    // allowed too: the wait then lasts until the program ends.
    EXPECT_TRUE(processes().runAndWait({"TOOL", "one", ""}, {}).finished);
    // Only the first line is compared; the working folder recorded after it was not chosen by this
    // test.
    EXPECT_EQ(readFile(image.host("C:\\record.txt")).substr(0, 4), "one\n");

    std::vector<std::string> seen;
    int builtinPolls = 0;
    // Registered as sc but called as sc.exe below: the extension makes no difference. The function
    // gets its parameters already split, without the program's name.
    processes().registerBuiltin(
        "sc", [&](const std::vector<std::string>& args, const platform::KeepWaiting& keepWaiting) {
            seen = args;
            // Ends with 0 only if the caller's callback was reached and said yes, which ties the
            // exit code below to it.
            return keepWaiting() ? 0 : 1;
        });
    const auto outcome =
        processes().runAndWait({"sc.exe", "start FirebirdGuardianDefaultInstance", ""}, [&] {
            ++builtinPolls;
            return true;
        });
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(builtinPolls, 1);  // the caller's keepWaiting reached the built-in program
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "FirebirdGuardianDefaultInstance"}));
}

TEST_F(Processes, MissingProgramOrFolderIsNotStarted) {
    writeFile(image.host("C:\\Tools\\ok.exe"), "#!/bin/sh\nexit 0\n", true);
    writeFile(image.host("C:\\Tools\\readme.exe"), "neither a binary nor a script\n");
    // The request for ok.exe fails through its working folder alone, as the program itself is in
    // order. C:\Tools exists but is a folder, and readme.exe exists but holds nothing that can
    // run.
    const platform::ProgramRequest requests[] = {
        {"C:\\Tools\\missing.exe", "", ""},
        {"missing", "", ""},
        {"", "", ""},
        {"\\\\server\\share\\x.exe", "", ""},
        {"C:\\Tools\\ok.exe", "", "C:\\No Such Folder"},
        {"C:\\Tools", "", ""},
        {"C:\\Tools\\readme.exe", "", ""},
    };
    for (const auto& request : requests) {
        int polls = 0;
        const auto outcome = processes().runAndWait(request, [&] {
            ++polls;
            return true;
        });
        EXPECT_FALSE(outcome.started) << request.file;
        // With nothing started there is nothing to wait for, so the callback must not be asked
        // even once.
        EXPECT_EQ(polls, 0) << request.file;
        EXPECT_FALSE(processes().shellOpen(request)) << request.file;
    }
}

TEST_F(Processes, ShellOpenStartsADetachedProgramWithoutWaiting) {
    // Records what it got, then runs on (a minute at most): shellOpen must not wait for it.
    writeFile(image.host("C:\\Tools\\Opened.exe"),
              "#!/bin/sh\n"
              "dir=\"$TILLSETUP_IMAGE\"\n"
              "echo $$ > \"$dir/opened.pid\"\n"
              "printf '%s\\n' \"$@\" \"cwd=$(pwd)\" > \"$dir/record.tmp\"\n"
              "mv \"$dir/record.tmp\" \"$dir/record.txt\"\n"
              "i=0; while [ $i -lt 60 ]; do sleep 1; i=$((i+1)); done\n");
    std::filesystem::create_directories(image.host("C:\\Work Dir"));
    ASSERT_TRUE(processes().shellOpen(
        {"c:\\tools\\opened.exe", "-o\"C:\\Work Dir\\out\" plain", "C:\\Work Dir"}));
    const auto record = image.root() / "record.txt";
    // The script renames its finished record into place, so the file is complete once it appears.
    // The pid was written earlier and can be read from then on too.
    EXPECT_TRUE(testing::waitForFile(record));
    const auto drive = (image.root() / "drives/c").string();
    EXPECT_EQ(readFile(record),
              "-o" + drive + "/Work Dir/out\nplain\ncwd=" + drive + "/Work Dir\n");

    // Not our child, so never our zombie: the shell's programs belong to nobody.
    const auto pid = static_cast<pid_t>(std::stol(readFile(image.root() / "opened.pid")));
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    ::kill(pid, SIGKILL);
}

TEST_F(Processes, StopsWaitingWhenTheApplicationTerminates) {
    // With exec, sleep takes over the shell's process and pid, so the kill below hits the sleeping
    // program itself and leaves no child of the script behind.
    writeFile(image.host("C:\\Tools\\slow.exe"),
              "#!/bin/sh\necho $$ > \"$TILLSETUP_IMAGE/slow.pid\"\nexec sleep 30\n", true);
    const auto start = std::chrono::steady_clock::now();
    int polls = 0;
    // Two polls say yes and the third says no, which is where the wait must end.
    const auto outcome = processes().runAndWait({"C:\\Tools\\slow.exe", "", ""}, [&] {
        return ++polls < 3;  // the third poll finds the application terminating
    });
    EXPECT_TRUE(outcome.started);
    EXPECT_FALSE(outcome.finished);
    EXPECT_EQ(polls, 3);
    testing::killProcessFromPidFile(image.root() / "slow.pid");
    // Well below the 30 seconds the program sleeps, so the wait cannot have ended because the
    // program did.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    // No longer waited for, it is still reaped once it ends: no zombie stays behind.
    const auto pid = std::stol(readFile(image.root() / "slow.pid"));
    const auto status = "/proc/" + std::to_string(pid) + "/status";
    // A zombie keeps its /proc entry, so only its disappearance shows that the process was reaped.
    // Gives this five seconds at most.
    for (int i = 0; i < 500 && std::filesystem::exists(status); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(std::filesystem::exists(status)) << readFile(status);
}

// What a program of the image inherits: the station's temporary folder as TEMP and TMP, and
// none of the wizard's open files (only its standard streams), whether it is waited for or
// opened through the shell.
TEST_F(Processes, ProgramsGetTheStationsTempFolderAndNoneOfOurFiles) {
    // A high number that the script's shell is unlikely to use for a file of its own, so finding
    // it open there means it was inherited. The script looks for the same number.
    constexpr int kOurFile = 200;
    const int fd = ::open("/dev/null", O_RDONLY);  // inheritable, as a library's socket may be
    ASSERT_GE(fd, 0);
    // The copy made by dup2 never has the close-on-exec flag, so it would pass to a started
    // program unless the code under test prevents it.
    ASSERT_EQ(::dup2(fd, kOurFile), kOurFile);
    ::close(fd);
    writeFile(image.host("C:\\Tools\\env.exe"),
              "#!/bin/sh\n"
              "out=\"$TILLSETUP_IMAGE/env.tmp\"\n"
              "printf 'TEMP=%s\\nTMP=%s\\n' \"$TEMP\" \"$TMP\" > \"$out\"\n"
              "if [ -e /proc/$$/fd/200 ]; then echo inherited >> \"$out\"; fi\n"
              "mv \"$out\" \"$TILLSETUP_IMAGE/env.txt\"\n",
              true);
    const auto temp = image.host(image.os().folders().tempDir()).string();
    const auto record = image.root() / "env.txt";
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "shell open" : "run and wait");
        // Without this the second round could read the record of the first and pass too early.
        std::filesystem::remove(record);
        const platform::ProgramRequest request{"C:\\Tools\\env.exe", "", ""};
        if (opened) {
            ASSERT_TRUE(processes().shellOpen(request));
            // shellOpen does not wait for the program, so the test has to; runAndWait returns only
            // when the record is written.
            ASSERT_TRUE(testing::waitForFile(record));
        } else {
            ASSERT_TRUE(processes().runAndWait(request, {}).finished);
        }
        // The whole text is compared, so an extra line saying inherited fails the test as well.
        EXPECT_EQ(readFile(record), "TEMP=" + temp + "\nTMP=" + temp + "\n");
    }
    ::close(kOurFile);
}

TEST_F(Processes, WaitsWithoutSpinning) {
    // Long enough to count polls: staying under 1000 in half a second means pauses of about half a
    // millisecond or more on average.
    writeFile(image.host("C:\\Tools\\nap.exe"), "#!/bin/sh\nsleep 0.5\n", true);
    int polls = 0;
    const auto outcome = processes().runAndWait({"C:\\Tools\\nap.exe", "", ""}, [&] {
        ++polls;
        return true;
    });
    EXPECT_TRUE(outcome.finished);
    // A busy loop would poll hundreds of thousands of times in half a second.
    EXPECT_LT(polls, 1000);
}

}  // namespace
}  // namespace tillsetup

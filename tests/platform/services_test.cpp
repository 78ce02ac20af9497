#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

#include "platform/ini_file.h"
#include "platform/posix/image_builtins.h"
#include "platform/posix/image_services.h"
#include "support/host_command.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using platform::posix::ImageServices;
using platform::posix::StationImage;
using testing::readFile;
using testing::TempImage;
using testing::writeFile;

constexpr const char* kGuardian = "FirebirdGuardianDefaultInstance";

class Services : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration, and each of these needs the one before
    // it, so the order must stay.
    TempImage image;
    StationImage station{image.root()};
    ImageServices services{station};

    int sc(const std::string& parameters) {
        return image.os().processes().runAndWait({"sc", parameters, {}}, {}).exitCode;
    }
};

TEST_F(Services, StateIsReadOnThisMachineOnly) {
    services.add(kGuardian, "Firebird Guardian - DefaultInstance", 4, {});
    services.add("Spooler", "Print Spooler", 1, {});
    auto& manager = image.os().services();
    // An empty machine name means this station, and names match without regard to case. An unknown
    // service and a foreign machine both give no state at all, which differs from state 1, a
    // service that exists but is stopped.
    const struct {
        std::string machine;
        std::string service;
        std::optional<std::uint32_t> state;
    } cases[] = {
        {"", kGuardian, 4},
        {"till01", "firebirdguardiandefaultinstance", 4},  // the image's computer name
        {"", "Spooler", 1},
        {"", "NoSuchService", std::nullopt},
        {"OTHERPC", kGuardian, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager.queryState(c.machine, c.service), c.state)
            << c.machine << " / " << c.service;
    }
}

TEST_F(Services, EnumerationNeedsAdministratorRightsAndStopsAtTheBufferEnd) {
    services.add("A", "First", 1, {});
    services.add("B", "Zweiter Dienst", 4, {});
    auto& manager = image.os().services();
    // This buffer has room for both records, which take 52 and 36 + 4 + 30 = 70 bytes, 122
    // together.
    const auto all = manager.enumerate({}, 147492);
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 2U);
    EXPECT_EQ((*all)[1].displayName, "Zweiter Dienst");
    EXPECT_EQ((*all)[1].state, 4U);

    // 36 bytes per record, names in UTF-16 with their zero: "A"/"First" take 36 + 4 + 12.
    EXPECT_EQ(manager.enumerate({}, 52)->size(), 1U);
    // One byte short of the first record gives an empty list, not a failure; only a refused
    // request returns no value.
    EXPECT_EQ(manager.enumerate({}, 51)->size(), 0U);
    EXPECT_FALSE(manager.enumerate("OTHERPC", 147492).has_value());

    // The second argument takes the administrator rights away, whatever the user is called.
    image.setStation("Administrator", "0");
    EXPECT_FALSE(manager.enumerate({}, 147492).has_value());
    EXPECT_EQ(manager.queryState({}, "B"), 4U);  // connect access needs no rights
}

TEST_F(Services, ScStartRunsTheStartCommandOnce) {
    // The script appends to its log, so a second run would show as a second line.
    writeFile(image.host("C:\\Svc\\guard.exe"),
              "#!/bin/sh\necho \"started $1\" >> \"$TILLSETUP_IMAGE/drives/c/guard.log\"\n", true);
    writeFile(image.host("C:\\Svc\\broken.exe"), "#!/bin/sh\nexit 2\n", true);
    services.add(kGuardian, "Firebird Guardian - DefaultInstance", 1,
                 "\"C:\\Svc\\guard.exe\" -forever");
    services.add("Broken", "Broken", 1, "C:\\Svc\\broken.exe");
    services.add("Plain", "Plain", 1, {});

    // The steps build on each other. The first start sets the guardian running, so the second
    // gives 1056 without running the command again. Broken exits with 2, which sc reports as 1053,
    // and its state stays 1. Plain has no command and simply becomes running. A verb that is not
    // handled, such as stop, and a start without a name both give 1639.
    const struct {
        std::string parameters;
        int exitCode;
    } steps[] = {
        {std::string("start ") + kGuardian, 0},
        {std::string("start ") + kGuardian, 1056},  // already running
        {std::string("query ") + kGuardian, 0},
        {"start Broken", 1053},
        {"start Plain", 0},
        {"start Missing", 1060},
        {"query Missing", 1060},
        {"stop Plain", 1639},
        {"start", 1639},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(sc(step.parameters), step.exitCode) << step.parameters;
    }
    // A single line proves that the command ran once, and that the quoted path was separated from
    // its argument.
    EXPECT_EQ(readFile(image.host("C:\\guard.log")), "started -forever\n");
    EXPECT_EQ(services.queryState({}, kGuardian), 4U);
    EXPECT_EQ(services.queryState({}, "Broken"), 1U);
    EXPECT_EQ(services.queryState({}, "Plain"), 4U);
}

TEST_F(Services, ScStartLeavesAServiceThatKeepsRunningRunning) {
    // A guardian started with -forever never ends by itself (here: two minutes at most).
    writeFile(image.host("C:\\Svc\\guard.exe"),
              "#!/bin/sh\n"
              "echo $$ > \"$TILLSETUP_IMAGE/guard.tmp\"; mv \"$TILLSETUP_IMAGE/guard.tmp\" "
              "\"$TILLSETUP_IMAGE/guard.pid\"\n"
              "i=0; while [ $i -lt 120 ]; do sleep 1; i=$((i+1)); done\n");
    services.add(kGuardian, "Firebird Guardian - DefaultInstance", 1,
                 "\"C:\\Svc\\guard.exe\" -forever");
    // The destructor ends the script even when an ASSERT leaves the test early. As a local object
    // it goes before the fixture's image, so the pid file is still there to read.
    struct KillGuardian {
        std::filesystem::path pidFile;
        ~KillGuardian() { testing::killProcessFromPidFile(pidFile); }
    } killGuardian{image.root() / "guard.pid"};

    int polls = 0;
    const auto started = std::chrono::steady_clock::now();
    const auto outcome =
        image.os().processes().runAndWait({"sc", std::string("start ") + kGuardian, {}}, [&] {
            ++polls;
            return true;
        });
    // The script lasts about 120 seconds, so returning within 30 shows that sc did not wait for it
    // to end.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(services.queryState({}, kGuardian), 4U);
    EXPECT_GT(polls, 1);  // the window kept processing its messages

    // The script writes its pid to another name and then moves the file into place, so once this
    // file exists its content is complete.
    ASSERT_TRUE(testing::waitForFile(image.root() / "guard.pid"));
    const auto pid = static_cast<pid_t>(std::stol(readFile(image.root() / "guard.pid")));
    // Signal 0 sends nothing and only tests whether the process exists.
    EXPECT_EQ(::kill(pid, 0), 0);                     // still running
    // For a running child of the test, waitpid would return 0; -1 with ECHILD means the process is
    // not our child.
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);  // and not left to us to reap
    EXPECT_EQ(errno, ECHILD);
}

// The value name is the library's full path in its spelling on disk, not as typed, and a bare name
// is found in System32. Registering stores "1", and /u stores "0" instead of deleting the value. A
// missing library gives 3 and records nothing, and a call that names no library gives 1.
TEST_F(Services, Regsvr32RecordsTheLibraryInTheRegistry) {
    writeFile(image.host("C:\\Tillora\\midas.dll"), "lib");
    writeFile(image.host("C:\\Windows\\System32\\other.dll"), "lib");
    auto& processes = image.os().processes();
    const auto run = [&](const std::string& parameters) {
        return processes.runAndWait({"regsvr32.exe", parameters, {}}, {}).exitCode;
    };
    const auto registered = [&](const std::string& library) {
        return image.os().registry().readString(platform::RegistryRoot::LocalMachine,
                                                platform::posix::kRegisteredServersKey, library);
    };
    EXPECT_EQ(run("/s c:\\tillora\\MIDAS.DLL"), 0);
    EXPECT_EQ(registered("C:\\Tillora\\midas.dll"), "1");
    EXPECT_EQ(run("other.dll"), 0);
    EXPECT_EQ(registered("C:\\Windows\\System32\\other.dll"), "1");
    EXPECT_EQ(run("/u /s C:\\Tillora\\midas.dll"), 0);
    EXPECT_EQ(registered("C:\\Tillora\\midas.dll"), "0");
    EXPECT_EQ(run("/s C:\\Tillora\\missing.dll"), 3);
    EXPECT_FALSE(registered("C:\\Tillora\\missing.dll").has_value());
    EXPECT_EQ(run("/s"), 1);
}

}  // namespace
}  // namespace tillsetup

/*
 * Checks how waiting for a program behaves when it ends, cannot start, or is interrupted by a stop
 * from the view. Shell scripts in a temporary image stand for the programs and write their process
 * ids to files. The view's callback raises the stop once such a file exists, so the stop cannot
 * come before the program runs. The ids then show through /proc what is still alive.
 */
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/run_waiting.h"
#include "core/work_stopped.h"
#include "support/host_command.h"
#include "support/recording_view.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

pid_t pidIn(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Stays -1 when the file cannot be opened, which running() takes as not running.
    pid_t pid = -1;
    in >> pid;
    return pid;
}

// Alive and not a zombie waiting to be reaped.
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (pid <= 0 || !std::getline(stat, line)) {
        return false;
    }
    // The line reads "42 (name) S ...", and the name may itself hold spaces or brackets, so the
    // last bracket counts. In "42 (a) b) S" it is at index 8 and the state at 10.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

TEST(RunWaiting, RunAndWaitKeepsTheWindowAliveAndReportsStart) {
    testing::TempImage image;
    testing::RecordingView view;
    testing::writeFile(image.host("C:\\t\\nap.exe"), "#!/bin/sh\nsleep 0.2\nexit 4\n", true);
    // The script exits with 4, yet the result is true: it tells whether the program started, not
    // how it ended.
    EXPECT_TRUE(runWaiting(image.os().processes(), view, "C:\\t\\nap.exe", "", ""));
    EXPECT_GT(view.processMessagesCalls, 0);

    view.processMessagesCalls = 0;
    EXPECT_FALSE(runWaiting(image.os().processes(), view, "C:\\t\\missing.exe", "", ""));
    // Reset above, so zero proves that a program which never started is not waited for.
    EXPECT_EQ(view.processMessagesCalls, 0);

    // A stop ends the wait although the program still runs: it is left to run.
    testing::writeFile(image.host("C:\\t\\slow.exe"),
                       "#!/bin/sh\necho $$ > \"$TILLSETUP_IMAGE/slow.pid\"\nexec sleep 30\n", true);
    view.onProcessMessages = [&] {
        view.terminated = std::filesystem::exists(image.root() / "slow.pid");
    };
    EXPECT_THROW(runForOutcome(image.os().processes(), view, {"C:\\t\\slow.exe", "", ""}),
                 WorkStopped);
    EXPECT_TRUE(running(pidIn(image.root() / "slow.pid")));
    // exec kept the shell's process id, so this ends the sleep itself, which would otherwise run
    // on for its 30 seconds.
    testing::killProcessFromPidFile(image.root() / "slow.pid");
}

// A program ended on a stop (7-Zip) is gone when the wait returns, with what it started.
TEST(RunWaiting, AStopEndsAProgramEndedWhenAbandonedWithWhatItStarted) {
    testing::TempImage image;
    testing::RecordingView view;
    testing::writeFile(image.host("C:\\t\\7za.exe"),
                       "#!/bin/sh\nsleep 30 &\necho $! > \"$TILLSETUP_IMAGE/child.pid\"\n"
                       "echo $$ > \"$TILLSETUP_IMAGE/7za.pid\"\nwait\n",
                       true);
    const auto started = image.root() / "7za.pid";
    // The script writes child.pid before 7za.pid, so the child's id is already there when the stop
    // is raised.
    view.onProcessMessages = [&] { view.terminated = std::filesystem::exists(started); };
    platform::ProgramRequest request{"C:\\t\\7za.exe", "x", ""};
    request.endedWhenAbandoned = true;

    const auto before = std::chrono::steady_clock::now();
    EXPECT_THROW(runForOutcome(image.os().processes(), view, request), WorkStopped);
    const pid_t child = pidIn(image.root() / "child.pid");
    EXPECT_FALSE(running(pidIn(started))) << "ended and reaped before the wait returned";
    // The grandchild is not ours to reap and may vanish a little later, so it gets up to 100 × 50
    // ms = 5 s.
    for (int poll = 0; poll < 100 && running(child); ++poll) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(running(child)) << "what it started ends with it";
    // Far sooner than the 30 s the program would have run.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(15));
}

}  // namespace
}  // namespace tillsetup

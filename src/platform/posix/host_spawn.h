#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/processes.h"

namespace tillsetup::platform::posix {

// A host program ready to start.
struct SpawnPlan {
    std::vector<std::string> argv;         // argv[0] is the file executed (a full path)
    std::vector<std::string> environment;  // "NAME=value" entries
    std::filesystem::path workDir;         // empty: the caller's
    // spawnChild: the standard input, this text and then end of file; unset: ours. A detached
    // program always reads /dev/null.
    std::optional<std::string> input;
    // spawnChild: the program leads a process group of its own, which waitForChild ends (the
    // program and what it started) once it is no longer waited for.
    bool endedWhenAbandoned = false;
    // spawnChild: a file made anew (never through a link) for the standard output; empty: ours.
    std::filesystem::path outputFile;
};

// Starts the plan as our child; its process id, or nullopt when it could not be started (also
// when its input is longer than kMaxProgramInput).
[[nodiscard]] std::optional<pid_t> spawnChild(const SpawnPlan& plan);

// Waits for our child to end, polling so that keepWaiting runs between two polls. Once
// keepWaiting says stop, the child is left to run, or with `endGroup` its process group (see
// SpawnPlan) is killed and the child reaped before this returns.
[[nodiscard]] RunOutcome waitForChild(pid_t pid, const KeepWaiting& keepWaiting, bool endGroup);

// Starts the plan as a process that is not our child (a go-between starts it and ends), in its
// own session with no terminal and its standard streams on /dev/null, as a program the shell
// opened or a service has them. The go-between watches it for up to `grace`: the outcome is
// finished with its exit code when it ended by then, else started and not finished (it keeps
// running). keepWaiting runs while the go-between watches; once it says stop it is not asked
// again, but the outcome is still awaited.
[[nodiscard]] RunOutcome spawnDetached(const SpawnPlan& plan, std::chrono::milliseconds grace,
                                       const KeepWaiting& keepWaiting);

}  // namespace tillsetup::platform::posix

#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tillsetup::platform::posix {

// A running host process as /proc shows it.
struct HostProcess {
    pid_t pid = 0;
    std::filesystem::path executable;      // empty when it cannot be read
    std::vector<std::string> commandLine;  // its non-empty arguments, argv[0] first
};

// The running processes (zombies left out) whose environment holds `entry` ("NAME=value"),
// except the calling process. Processes whose environment we may not read are not listed.
[[nodiscard]] std::vector<HostProcess> hostProcessesWithEnvironment(std::string_view entry);

// True while the process exists and is no zombie.
[[nodiscard]] bool isHostProcessAlive(pid_t pid);

}  // namespace tillsetup::platform::posix

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tillsetup::testing {

// Runs a host program with these arguments (no shell) and waits; its exit code, or -1 when it
// could not be started. Its output goes to the test's output.
int runHostCommand(const std::vector<std::string>& argv);

struct CommandResult {
    int code = -1;       // exit code; -1 when it did not exit normally
    std::string output;  // standard output and standard error together
};

// Runs a shell command line and collects what it prints.
CommandResult runCommand(const std::string& commandLine);

// Waits until `file` exists (a started program wrote it), for 5 s at most; false when it did not
// appear.
bool waitForFile(const std::filesystem::path& file);

// Kills the process whose id a test program wrote into `pidFile` (waiting a little for it),
// so that nothing a test started outlives it.
void killProcessFromPidFile(const std::filesystem::path& pidFile);

// The project's fixture scripts.
[[nodiscard]] std::string sourcePath(const std::string& relative);

}  // namespace tillsetup::testing

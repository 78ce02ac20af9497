#pragma once

#include <string>
#include <vector>

namespace tillsetup::testing {

// Runs a host program with these arguments (no shell) and waits; its exit code, or -1 when it
// could not be started. Its output goes to the test's output.
int runHostCommand(const std::vector<std::string>& argv);

// The project's fixture scripts.
[[nodiscard]] std::string sourcePath(const std::string& relative);

}  // namespace tillsetup::testing

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tillsetup::contract {

// The test program doubles as the program the process cases run, so that one program serves
// both backends. Started with "contract-child" as its first argument it does one thing:
//   args FILE ARG...      writes each ARG on a line of its own to FILE
//   exit N                ends with exit code N
//   sleep MS              waits MS milliseconds, then ends with 0
//   touch SKIP ARG...     creates the file named by each ARG after its first SKIP characters
//   env NAME FILE         writes the environment variable NAME to FILE
//   stdin FILE            copies its standard input, up to its end, to FILE
//   echo                  copies its standard input, up to its end, to its standard output
inline constexpr const char* kChildMode = "contract-child";

// The child's exit code when `arguments` ask for the child, else nullopt.
[[nodiscard]] std::optional<int> runAsChild(const std::vector<std::string>& arguments);

// Parameters that make the child do `what` (the words above, already joined).
[[nodiscard]] std::string childParameters(const std::string& what);

}  // namespace tillsetup::contract

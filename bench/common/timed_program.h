#pragma once

#include <string>
#include <vector>

namespace tillsetup::bench {

// Runs a host program (no shell) with `input` on its standard input and its standard output
// discarded, waits for it and returns the wall-clock seconds it took. Throws
// std::runtime_error naming the program when it cannot start or does not exit with 0.
double runTimed(const std::vector<std::string>& argv, const std::string& input = {});

}  // namespace tillsetup::bench

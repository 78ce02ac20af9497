#pragma once

#include <string>

#include "platform/processes.h"

namespace tillsetup {

// Terminates (exit code 0) every running process whose executable is `name`, compared by the
// upper-cased file-name part, or else by the whole executable text. The result of the last
// termination; false when no process matched.
bool killProcessesNamed(platform::Processes& processes, const std::string& name);

}  // namespace tillsetup

#pragma once

#include <string>

namespace tillsetup::bench {

// The machine's load average over 1, 5 and 15 minutes, as /proc/loadavg gives it.
[[nodiscard]] std::string loadAverage();

}  // namespace tillsetup::bench

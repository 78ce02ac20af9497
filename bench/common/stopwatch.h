#pragma once

#include <chrono>

namespace tillsetup::bench {

using Clock = std::chrono::steady_clock;

// Wall-clock seconds from `since` to now.
[[nodiscard]] inline double secondsSince(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

}  // namespace tillsetup::bench

#pragma once

#include <chrono>
#include <functional>

namespace tillsetup {

// Waits a moment between two steps that an outside program needs time for.
using Pause = std::function<void(std::chrono::milliseconds)>;

// The plain pause: the thread sleeps.
[[nodiscard]] Pause sleepingPause();

}  // namespace tillsetup

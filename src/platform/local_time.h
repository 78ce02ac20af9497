#pragma once

#include <ctime>

namespace tillsetup::platform {

// The local time of `seconds`, safe to call from several threads.
[[nodiscard]] std::tm localTime(std::time_t seconds);

}  // namespace tillsetup::platform

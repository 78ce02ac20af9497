#pragma once

#include <cstddef>

namespace tillsetup::platform::posix {

// Writes all `size` bytes to the descriptor, again after an interruption; false on an error,
// with errno telling why. Async-signal-safe, so a child may call it between fork and exec.
bool writeAll(int fd, const void* data, std::size_t size);

}  // namespace tillsetup::platform::posix

#pragma once

#include <cstddef>

namespace tillsetup::platform::posix {

// Both loop until all `size` bytes moved, again after an interruption, and are async-signal-safe,
// so a child may call them between fork and exec.

// False at end of file or on an error (errno tells which error).
bool readAll(int fd, void* data, std::size_t size);
// False on an error, with errno telling why.
bool writeAll(int fd, const void* data, std::size_t size);

}  // namespace tillsetup::platform::posix

#pragma once

namespace tillsetup::testing {

// A database host on another machine that cannot be reached, failing at once: the kernel
// refuses a TCP connection to a multicast address, so no test waits for a timeout.
inline constexpr const char* kUnreachableHost = "224.0.0.1";

}  // namespace tillsetup::testing

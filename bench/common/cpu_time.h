#pragma once

namespace tillsetup::bench {

// CPU seconds (user and system) this process used so far.
[[nodiscard]] double processCpuSeconds();
// CPU seconds the local Firebird server process (/usr/sbin/firebird) used so far; -1 when no
// such process is found or its figures cannot be read.
[[nodiscard]] double serverCpuSeconds();

}  // namespace tillsetup::bench

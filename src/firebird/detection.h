#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace tillsetup {

// The root folder of the installed Firebird server, or empty. A registry entry counts only when
// its folder followed by "bin\fbclient.dll" names a file (so it must end with a backslash); then
// the fixed folders are tried, the first with a "bin" folder giving the result.
[[nodiscard]] std::string firebirdRootFolder(platform::Platform& os);

// The service's current state on `machine` (empty: this one); 0 when it cannot be read.
[[nodiscard]] std::uint32_t serviceState(platform::Platform& os, const std::string& machine,
                                         const std::string& service);

// The Firebird guardian service runs on this machine.
[[nodiscard]] bool guardianRunning(platform::Platform& os);

// A service with this display name (letter case ignored) is registered on this computer. False
// without administrator rights, as the enumeration then cannot be opened.
[[nodiscard]] bool serviceRegistered(platform::Platform& os, const std::string& displayName);

// The number of processors; 1 when unknown.
[[nodiscard]] std::int32_t processorCount(platform::Platform& os);

}  // namespace tillsetup

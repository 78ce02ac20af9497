#pragma once

#include <string>

#include "core/settings.h"
#include "core/view.h"
#include "platform/platform.h"

namespace tillsetup {

// The POS program's runtime library, registered when the installation finishes.
inline constexpr const char* kRuntimeLibrary = "midas.dll";

// Registers `library` (a Windows path) silently through a non-waiting open of regsvr32, but
// only when its SHA-256 is one of the TrustedDigests; an untrusted one is refused with a message
// that says why. True when regsvr32 was started.
bool registerRuntimeLibrary(platform::Platform& os, View& view, const Settings& settings,
                            const std::string& library);

}  // namespace tillsetup

#pragma once

#include <string>

#include "core/settings.h"
#include "platform/paths.h"

namespace tillsetup {

// Whether the file at the Windows path exists and its SHA-256 is among the trusted digests.
[[nodiscard]] bool isTrustedFile(const platform::Paths& paths, const Settings& settings,
                                 const std::string& windowsPath);

}  // namespace tillsetup

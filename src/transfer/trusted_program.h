#pragma once

#include <string>

#include "core/settings.h"
#include "core/view.h"
#include "platform/paths.h"

namespace tillsetup {

// Whether the file at the Windows path exists and its SHA-256 is among the trusted digests. A
// file that is there but not trusted, or cannot be read, is refused with a message to the
// technician that names it, the digest seen and the setting that admits it. A missing file is
// refused without one: what should have brought it has said why it did not.
[[nodiscard]] bool checkTrusted(const platform::Paths& paths, const Settings& settings, View& view,
                                const std::string& windowsPath);

// Why the file at the Windows path is refused (untrusted, or unreadable), as checkTrusted tells
// the technician; empty when it is trusted or missing.
[[nodiscard]] std::string trustRefusal(const platform::Paths& paths, const Settings& settings,
                                       const std::string& windowsPath);

// The refusal of a file whose SHA-256 is `digest`, for the technician.
[[nodiscard]] std::string untrustedFileMessage(const std::string& windowsPath,
                                               const std::string& digest, const Settings& settings);

}  // namespace tillsetup

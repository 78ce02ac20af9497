#pragma once

#include <string>

#include "core/settings.h"
#include "platform/paths.h"

namespace tillsetup {

// Whether a file may be used, and when it is refused, what the technician is to be told.
struct TrustCheck {
    bool usable = false;
    // For a file that is there but not trusted, or cannot be read: a message that names it, the
    // digest seen and the setting that admits it. Empty for a missing file: what should have
    // brought it has said why it did not.
    std::string refusal;
    explicit operator bool() const { return usable; }
};

// Whether the file at the Windows path exists and its SHA-256 is among the trusted digests.
[[nodiscard]] TrustCheck checkTrusted(const platform::Paths& paths, const Settings& settings,
                                      const std::string& windowsPath);

// Why the file at the Windows path is refused (untrusted, or unreadable), as checkTrusted says;
// empty when it is trusted or missing.
[[nodiscard]] std::string trustRefusal(const platform::Paths& paths, const Settings& settings,
                                       const std::string& windowsPath);

// The refusal of a file whose SHA-256 is `digest`, for the technician.
[[nodiscard]] std::string untrustedFileMessage(const std::string& windowsPath,
                                               const std::string& digest, const Settings& settings);

}  // namespace tillsetup

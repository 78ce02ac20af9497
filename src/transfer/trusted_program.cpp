/*
 * Decides by SHA-256 whether a file may be used. trustRefusal hashes the file and asks the
 * settings about the digest; checkTrusted turns its text into a yes or no. An empty text stands
 * for both trusted and missing, so checkTrusted looks for the file again to tell them apart.
 */
#include "transfer/trusted_program.h"

#include <utility>

#include "platform/errors.h"
#include "transfer/sha256.h"

namespace tillsetup {

std::string untrustedFileMessage(const std::string& windowsPath, const std::string& digest,
                                 const Settings& settings) {
    // When the settings carry no file path the default one is named, so the message still says
    // where to add the digest.
    const auto file = settings.File.empty() ? defaultSettingsFile() : settings.File;
    return windowsPath + " was not used: its SHA-256 " + digest +
           " is not one of the TrustedDigests. If this file is genuine, add the digest to "
           "TrustedDigests in the settings file " +
           file.string() + " and try again.";
}

std::string trustRefusal(const platform::Paths& paths, const Settings& settings,
                         const std::string& windowsPath) {
    std::optional<std::string> digest;
    try {
        if (!paths.isFile(windowsPath)) {
            return {};
        }
        digest = sha256File(paths.toHost(windowsPath));
    } catch (const platform::PathError&) {
        // A path that raises PathError here is treated like a missing file: no refusal text.
        return {};
    }
    if (!digest) {
        return windowsPath +
               " was not used: it could not be read to check its SHA-256 against the "
               "TrustedDigests.";
    }
    return settings.isTrusted(*digest) ? std::string()
                                       : untrustedFileMessage(windowsPath, *digest, settings);
}

TrustCheck checkTrusted(const platform::Paths& paths, const Settings& settings,
                        const std::string& windowsPath) {
    if (std::string refusal = trustRefusal(paths, settings, windowsPath); !refusal.empty()) {
        return {false, std::move(refusal)};
    }
    return {paths.isFile(windowsPath), {}};
}

}  // namespace tillsetup

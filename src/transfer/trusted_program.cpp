#include "transfer/trusted_program.h"

#include "platform/errors.h"
#include "transfer/sha256.h"

namespace tillsetup {

std::string untrustedFileMessage(const std::string& windowsPath, const std::string& digest,
                                 const Settings& settings) {
    const auto file = settings.File.empty() ? defaultSettingsFile() : settings.File;
    return windowsPath + " was not used: its SHA-256 " + digest +
           " is not one of the TrustedDigests. If this file is genuine, add the digest to "
           "TrustedDigests in the settings file " +
           file.string() + " and try again.";
}

bool checkTrusted(const platform::Paths& paths, const Settings& settings, View& view,
                  const std::string& windowsPath) {
    std::optional<std::string> digest;
    try {
        if (!paths.isFile(windowsPath)) {
            return false;
        }
        digest = sha256File(paths.toHost(windowsPath));
    } catch (const platform::PathError&) {
        return false;
    }
    if (!digest) {
        view.showMessage(windowsPath +
                         " was not used: it could not be read to check its SHA-256 against the "
                         "TrustedDigests.");
        return false;
    }
    if (!settings.isTrusted(*digest)) {
        view.showMessage(untrustedFileMessage(windowsPath, *digest, settings));
        return false;
    }
    return true;
}

}  // namespace tillsetup

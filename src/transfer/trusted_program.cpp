#include "transfer/trusted_program.h"

#include "platform/errors.h"
#include "transfer/sha256.h"

namespace tillsetup {

bool isTrustedFile(const platform::Paths& paths, const Settings& settings,
                   const std::string& windowsPath) {
    try {
        const auto digest = sha256File(paths.toHost(windowsPath));
        return digest && settings.isTrusted(*digest);
    } catch (const platform::PathError&) {
        return false;
    }
}

}  // namespace tillsetup

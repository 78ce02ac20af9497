#include "install/runtime_library.h"

#include "platform/command_line.h"
#include "platform/errors.h"
#include "transfer/sha256.h"

namespace tillsetup {

bool RegisterRuntimeLibrary(platform::Platform& os, const Settings& settings,
                            const std::string& library) {
    try {
        const auto digest = sha256File(os.paths().toHost(library));
        if (!digest || !settings.isTrusted(*digest)) {
            return false;
        }
    } catch (const platform::PathError&) {
        return false;
    }
    // Quoted by the argument rules, so a quote in the folder cannot add arguments.
    const std::string parameters = "\"" + platform::quotedArgumentBody(library) + "\" /s";
    return os.processes().shellOpen({"regsvr32", parameters, {}});
}

}  // namespace tillsetup

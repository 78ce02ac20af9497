#include "install/runtime_library.h"

#include "platform/command_line.h"
#include "transfer/trusted_program.h"

namespace tillsetup {

bool registerRuntimeLibrary(platform::Platform& os, View& view, const Settings& settings,
                            const std::string& library) {
    const TrustCheck trusted = checkTrusted(os.paths(), settings, library);
    if (!trusted.refusal.empty()) {
        view.showMessage(trusted.refusal);
    }
    if (!trusted) {
        return false;
    }
    // Quoted by the argument rules, so a quote in the folder cannot add arguments.
    const std::string parameters = "\"" + platform::quotedArgumentBody(library) + "\" /s";
    return os.processes().shellOpen({"regsvr32", parameters, {}});
}

}  // namespace tillsetup

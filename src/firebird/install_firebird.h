#pragma once

#include <string>

#include "core/settings.h"
#include "core/view.h"
#include "firebird/pause.h"
#include "platform/platform.h"

namespace tillsetup {

// What installing Firebird needs of the station and the window.
struct FirebirdRuntime {
    platform::Platform& os;
    View& view;
    const Settings& settings;
    Pause pause;

    // Shows the technician a refusal or failure the work below returned; nothing when empty.
    void tell(const std::string& text) const {
        if (!text.empty()) {
            view.showMessage(text);
        }
    }
    // Whether the program at the Windows path is there and trusted; a refusal is shown.
    [[nodiscard]] bool trusted(const std::string& windowsPath) const;
};

// The setup program's parameter texts, character for character.
inline constexpr const char* kSuperServerSetupParameters =
    "setup /SP- /VERYSILENT /NORESTART /DIR=\"C:\\Program Files\\Firebird\" /FORCE "
    "/COMPONENTS=\"ServerComponent\\SuperServerComponent, ServerComponent,DevAdminComponent, "
    "ClientComponent\"  /NOCPL /COPYFBCLIENT";
inline constexpr const char* kClassicSetupParameters =
    "setup /SP- /VERYSILENT /NORESTART /DIR=\"C:\\Program Files\\Firebird\" /FORCE "
    "/COMPONENTS=\"ServerComponent\\ClassicServerComponent, ServerComponent, DevAdminComponent, "
    "ClientComponent\" /NOCPL /COPYFBCLIENT";

// Removes older installations, runs the package's setup program silently (only when its SHA-256
// is one of the TrustedDigests and no guardian service is registered any more), copies the
// console (only a trusted one) and starts the guardian service when it is not running. An
// untrusted setup program or console is refused with a message that says why. False only when
// the package folder does not exist; whether Firebird works shows at the next connection.
bool installFirebird(FirebirdRuntime& runtime, const std::string& packageFolder,
                     const std::string& oldRoot);

}  // namespace tillsetup

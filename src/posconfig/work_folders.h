#pragma once

#include <string>

#include "platform/platform.h"
#include "provisioning/wizard_state.h"

namespace tillsetup {

// The current user's application-data folder from the registry's shell folders; empty when
// the key or the value is absent.
[[nodiscard]] std::string appDataFolder(platform::Platform& os);

// The work folder that receives every download: the temporary folder + "tillsetup\".
[[nodiscard]] std::string workFolderPath(platform::Platform& os);

// Sets workFolder and creates the folder with its parents when it does not exist.
// False when it cannot be created; workFolder is set all the same.
bool makeWorkFolder(WizardState& state, platform::Platform& os);

// Sets configFolder to the POS folder of the station record, as stored.
void takeConfigFolder(WizardState& state);

}  // namespace tillsetup

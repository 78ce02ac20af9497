#pragma once

#include <string>

#include "core/settings.h"
#include "provisioning/wizard_state.h"

namespace tillsetup {

// `text` with every secret of the settings and of the FTP account in use replaced by "***",
// for what is written to a log or printed.
[[nodiscard]] std::string maskSecrets(std::string text, const Settings& settings,
                                      const WizardState& state);

}  // namespace tillsetup

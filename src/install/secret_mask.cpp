/*
 * Masks the known passwords one after another in its own copy of the text.
 */
#include "install/secret_mask.h"

namespace tillsetup {

std::string maskSecrets(std::string text, const Settings& settings, const WizardState& state) {
    constexpr const char* kMask = "***";
    for (const std::string* secret : {&settings.DbAdminPassword, &settings.DefaultFtpPassword,
                                      &settings.ArchivePassword, &state.ftpSettings.password}) {
        // An empty text is found at every position, so the loop below would insert masks without
        // end.
        if (secret->empty()) {
            continue;
        }
        // Searching goes on behind the three asterisks, so a secret of asterisks cannot match its
        // own mask.
        for (auto at = text.find(*secret); at != std::string::npos;
             at = text.find(*secret, at + 3)) {
            text.replace(at, secret->size(), kMask);
        }
    }
    return text;
}

}  // namespace tillsetup

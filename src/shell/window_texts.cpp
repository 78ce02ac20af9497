/*
 * Joins the installation's texts and the wizard's own into one list; a text added to the header
 * must be added here too.
 */
#include "shell/window_texts.h"

namespace tillsetup {

std::vector<InstallText> programTexts() {
    using namespace texts;
    std::vector<InstallText> all(allInstallTexts());
    all.insert(all.end(),
               {kErrorCaption, kInfoCaption, kInstallError, kStartError, kInstallDone,
                kFirebirdError, kCloseButton, kFixedCloseButton, kHelpdesk, kCancelQuestion});
    return all;
}

}  // namespace tillsetup

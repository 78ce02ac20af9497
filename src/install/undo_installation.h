#pragma once

#include "install/install_parts.h"

namespace tillsetup {

// The undo of an earlier installation, when the user selects its button on the summary page:
// after a confirmation the station is back at the start of the installation (code 10, in
// memory and centrally, the progress cleared) and the files of the old POS folder are deleted.
// Nothing else is touched. Answering anything but Yes changes nothing.
void undoInstallation(InstallParts& parts);

}  // namespace tillsetup

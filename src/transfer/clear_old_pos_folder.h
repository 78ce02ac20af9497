#pragma once

#include "platform/paths.h"

namespace tillsetup {

// The folder of an earlier installation of the POS program; fixed, whatever the station's POS
// folder is.
inline constexpr const char* kOldPosFolder = "c:\\corvane\\tillora";

// Deletes every file below the old POS folder; folders stay. A file that cannot be deleted is
// skipped. Nothing happens when the folder does not exist.
void ClearOldPosFolder(const platform::Paths& paths);

}  // namespace tillsetup

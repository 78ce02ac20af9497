#pragma once

#include "platform/folder_tree.h"
#include "platform/paths.h"

namespace tillsetup {

// The folder of an earlier installation of the POS program; fixed, whatever the station's POS
// folder is.
inline constexpr const char* kOldPosFolder = "c:\\corvane\\tillora";

// Deletes every file and link below the old POS folder; folders stay. A file that cannot be
// deleted is skipped. Nothing happens when the folder does not exist, nor when it is itself a
// link (then the outcome names it).
platform::TreeOutcome clearOldPosFolder(const platform::Paths& paths);

}  // namespace tillsetup

/*
 * Empties one fixed folder through the platform layer and returns that outcome unchanged.
 */
#include "transfer/clear_old_pos_folder.h"

namespace tillsetup {

platform::TreeOutcome clearOldPosFolder(const platform::Paths& paths) {
    return platform::removeFilesBelow(paths, kOldPosFolder);
}

}  // namespace tillsetup

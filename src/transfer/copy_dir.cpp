/*
 * Trims both folder names and leaves the copying to the platform layer; the source is trimmed
 * before its final backslash is added, or a trailing blank would stay inside the path.
 */
#include "transfer/copy_dir.h"

#include "platform/paths.h"
#include "platform/text_trim.h"

namespace tillsetup {

CopyOutcome copyFolder(const platform::Paths& paths, const std::string& fromFolder,
                       const std::string& toFolder) {
    return platform::copyTree(paths, platform::withFinalBackslash(platform::trimBlanks(fromFolder)),
                              platform::trimBlanks(toFolder));
}

}  // namespace tillsetup

#include "transfer/copy_dir.h"

#include "transfer/helpers.h"

namespace tillsetup {

CopyOutcome copyFolder(const platform::Paths& paths, const std::string& fromFolder,
                       const std::string& toFolder) {
    return platform::copyTree(paths, withFinalBackslash(trimBlanks(fromFolder)),
                              trimBlanks(toFolder));
}

}  // namespace tillsetup

#include "transfer/copy_dir.h"

#include "transfer/helpers.h"

namespace tillsetup {

CopyOutcome CopyDir(const platform::Paths& paths, const std::string& FromDir,
                    const std::string& ToDir) {
    return platform::copyTree(paths, AddBackslash(Trim(FromDir)), Trim(ToDir));
}

}  // namespace tillsetup

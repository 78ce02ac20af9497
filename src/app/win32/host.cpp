#include "app/host.h"

#include <fcntl.h>
#include <io.h>

#include "platform/win32/win32_platform.h"

namespace tillsetup {

std::unique_ptr<platform::Platform> openHostPlatform(const Settings& /*settings*/) {
    return platform::openWindows();
}

// The programs the installation runs inherit the standard handles, which _dup2 updates for the
// descriptors 0 to 2.
int takeStandardOutput() {
    const int progress = _dup(1);
    _dup2(2, 1);
    return progress;
}

}  // namespace tillsetup

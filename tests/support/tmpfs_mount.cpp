/*
 * Mounts a tmpfs over a folder and detaches it again, using the error text to remember whether
 * there is a mount to undo.
 */
#include "support/tmpfs_mount.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace tillsetup::testing {

TmpfsMount::TmpfsMount(const std::filesystem::path& folder, const std::string& size,
                       unsigned long flags)
    : folder_(folder) {
    std::filesystem::create_directories(folder);
    const std::string options = "size=" + size;
    if (::mount("tillsetup-test", folder.c_str(), "tmpfs", flags, options.c_str()) != 0) {
        error_ = std::strerror(errno);
    }
}

TmpfsMount::~TmpfsMount() {
    // After a failed mount, detaching could hit a mount that was already on the folder.
    if (error_.empty()) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}

}  // namespace tillsetup::testing

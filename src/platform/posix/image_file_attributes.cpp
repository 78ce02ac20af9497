/*
 * Derives Windows file attributes from what the host file system tells about a path: its type, its
 * owner write permission and a leading dot in its name.
 */
#include "platform/file_attributes.h"

#include <string>

namespace tillsetup::platform {

int fileAttributes(const std::filesystem::path& hostPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto status = fs::symlink_status(hostPath, ec);
    int attributes = fs::is_directory(status) ? faDirectory : faArchive;
    if (fs::is_symlink(status)) {
        // Marked as Windows marks a link: what it names tells folder from file.
        std::error_code targetError;
        attributes =
            faReparsePoint | (fs::is_directory(hostPath, targetError) ? faDirectory : faArchive);
    } else if (!ec && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        // Links do not get this flag. A folder ".x" without owner write permission ends up as
        // directory, read-only and hidden.
        attributes |= faReadOnly;
    }
    const std::string name = hostPath.filename().string();
    if (!name.empty() && name[0] == '.') {
        attributes |= faHidden;
    }
    return attributes;
}

}  // namespace tillsetup::platform

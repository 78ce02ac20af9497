#include "platform/file_attributes.h"

#include <string>

namespace tillsetup::platform {

int fileAttributes(const std::filesystem::path& hostPath) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(hostPath, ec);
    int attributes = std::filesystem::is_directory(status) ? faDirectory : faArchive;
    const auto perms = status.permissions();
    if (!ec && (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
        attributes |= faReadOnly;
    }
    const std::string name = hostPath.filename().string();
    if (!name.empty() && name[0] == '.') {
        attributes |= faHidden;
    }
    return attributes;
}

}  // namespace tillsetup::platform

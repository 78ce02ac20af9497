/*
 * Finds the user's and the program's folders, and tells whether others may read or change a file.
 * Both checks treat a file that cannot be examined like one without a finding, so their answer
 * does not show that the file exists.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/user_files.h"

namespace tillsetup::platform {
namespace {

std::filesystem::path xdgFolder(const char* variable, const char* fallbackBelowHome) {
    // Only an absolute value counts. Unset, empty or relative ones lead to the fallback: with HOME
    // "/home/u", ".config" gives "/home/u/.config".
    if (const char* value = std::getenv(variable); value != nullptr && *value == '/') {
        return value;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/tmp") / fallbackBelowHome;
}

}  // namespace

std::filesystem::path userConfigFolder() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path userDataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path programFolder() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty path tells the caller that the link could not be read.
    return ec ? std::filesystem::path() : program.parent_path();
}

bool readableByOthers(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    constexpr auto kOthers =
        std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    return !ec && std::filesystem::exists(status) &&
           (status.permissions() & kOthers) != std::filesystem::perms::none;
}

std::string changeableByOthers(const std::filesystem::path& file) {
    // stat follows links, so owner and mode are those of the file behind a link.
    struct stat target {};
    if (::stat(file.c_str(), &target) != 0) {
        return {};  // a missing file, as for the permission bits
    }
    // Root is accepted as owner, since it can change the file anyway.
    if (target.st_uid != ::geteuid() && target.st_uid != 0) {
        const std::string owner = "another user (uid " + std::to_string(target.st_uid) + ")";
        std::error_code ec;
        if (std::filesystem::is_symlink(file, ec)) {
            const auto pointed = std::filesystem::read_symlink(file, ec);
            return "it is a link to " + pointed.string() + ", a file of " + owner +
                   ", who may change it";
        }
        return "it belongs to " + owner + ", who may change it";
    }
    // Reached for files of this user or root: mode 0664 is reported for its group write bit, 0644
    // is not.
    if ((target.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return "other users may change it";
    }
    return {};
}

std::string ownerOnlyAdvice(const std::filesystem::path& /*file*/) {
    return "chmod 600";
}

}  // namespace tillsetup::platform

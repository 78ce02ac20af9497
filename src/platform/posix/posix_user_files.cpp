#include <cstdlib>

#include "platform/user_files.h"

namespace tillsetup::platform {
namespace {

std::filesystem::path xdgFolder(const char* variable, const char* fallbackBelowHome) {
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
    return ec ? std::filesystem::path() : program.parent_path();
}

bool readableByOthers(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    constexpr auto kOthers = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    return !ec && std::filesystem::exists(status) &&
           (status.permissions() & kOthers) != std::filesystem::perms::none;
}

std::string ownerOnlyAdvice(const std::filesystem::path& /*file*/) {
    return "chmod 600";
}

}  // namespace tillsetup::platform

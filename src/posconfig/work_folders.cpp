#include "posconfig/work_folders.h"

#include <filesystem>

#include "transfer/helpers.h"

namespace tillsetup {
namespace {

constexpr const char* kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

}  // namespace

std::string GetAppDataDir(platform::Platform& os) {
    return os.registry()
        .readString(platform::RegistryRoot::CurrentUser, kShellFoldersKey, "appdata")
        .value_or(std::string());
}

std::string WorkFolderPath(platform::Platform& os) {
    return GetTempDir(os) + "tillsetup\\";
}

bool SetWorkFolder(WizardState& state, platform::Platform& os) {
    state.workFolder = WorkFolderPath(os);
    try {
        const auto host = os.paths().toHost(state.workFolder);
        std::error_code ec;
        std::filesystem::create_directories(host, ec);
        return std::filesystem::is_directory(host, ec);
    } catch (const std::runtime_error&) {
        return false;
    }
}

void SetConfigFolder(WizardState& state) {
    state.configFolder = state.station.PPA_POSPATH;
}

}  // namespace tillsetup

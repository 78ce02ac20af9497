#include "posconfig/work_folders.h"

#include <filesystem>

#include "platform/link_on_the_way.h"
#include "transfer/helpers.h"

namespace tillsetup {
namespace {

constexpr const char* kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

}  // namespace

std::string appDataFolder(platform::Platform& os) {
    return os.registry()
        .readString(platform::RegistryRoot::CurrentUser, kShellFoldersKey, "appdata")
        .value_or(std::string());
}

std::string workFolderPath(platform::Platform& os) {
    return tempFolder(os) + "tillsetup\\";
}

bool makeWorkFolder(WizardState& state, platform::Platform& os) {
    state.workFolder = workFolderPath(os);
    if (!platform::linkOnTheWay(os.paths(), state.workFolder).empty()) {
        return false;  // never made, nor written into, through a link
    }
    try {
        const auto host = os.paths().toHost(state.workFolder);
        std::error_code ec;
        std::filesystem::create_directories(host, ec);
        return std::filesystem::is_directory(host, ec);
    } catch (const std::runtime_error&) {
        return false;
    }
}

void takeConfigFolder(WizardState& state) {
    state.configFolder = state.station.PPA_POSPATH;
}

}  // namespace tillsetup

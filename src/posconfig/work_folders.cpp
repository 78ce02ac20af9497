/*
 * Works out the folders the installation uses: application data from the registry, the work folder
 * under the temporary one, and the configuration folder from the station record. makeWorkFolder is
 * the one that creates a folder.
 */
#include "posconfig/work_folders.h"

#include <filesystem>

#include "platform/link_on_the_way.h"
#include "platform/paths.h"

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
    return platform::tempFolder(os.folders()) + "tillsetup\\";
}

bool makeWorkFolder(const std::string& workFolder, platform::Platform& os) {
    if (!platform::linkOnTheWay(os.paths(), workFolder).empty()) {
        return false;  // never made, nor written into, through a link
    }
    try {
        const auto host = os.paths().toHost(workFolder);
        std::error_code ec;
        std::filesystem::create_directories(host, ec);
        // create_directories also returns false for a folder that already exists, so the outcome
        // is judged by what is there now; a plain file of that name gives false.
        return std::filesystem::is_directory(host, ec);
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::string configFolderOf(const StationRecord& station) {
    return station.PPA_POSPATH;
}

}  // namespace tillsetup

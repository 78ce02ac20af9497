/*
 * Builds a station image under a host folder, or fills in what an existing one lacks. Station
 * settings are saved first because the user name among them decides the profile paths. Folders and
 * shell-folder values follow, then empty data files where none exist, and last the optional
 * database client library. It can be run again on the same image.
 */
#include "platform/posix/image_setup.h"

#include <stdexcept>

#include "platform/ini_file.h"
#include "platform/posix/image_defaults.h"
#include "platform/posix/image_folders.h"
#include "platform/posix/image_registry.h"
#include "platform/posix/station_image.h"

namespace tillsetup::platform::posix {
namespace {

void ensureFile(const std::filesystem::path& file) {
    // An existing file is left alone, whatever it holds.
    if (!std::filesystem::exists(file)) {
        writeFileAtomically(file, "");
    }
}

}  // namespace

void initStationImage(const std::filesystem::path& root, const ImageOptions& options) {
    try {
        std::filesystem::create_directories(root);
        const StationImage image(root);

        IniFile station = IniFile::load(image.stationFile());
        // A given name replaces the stored one, an empty option keeps it, and the default is used
        // only when neither exists. With "TILL02" stored and no option, "TILL02" stays. The user
        // name follows the same rule.
        if (!options.computerName.empty() || !station.get("Station", "ComputerName")) {
            station.set("Station", "ComputerName",
                        options.computerName.empty() ? kDefaultComputerName : options.computerName);
        }
        if (!options.userName.empty() || !station.get("Station", "UserName")) {
            station.set("Station", "UserName",
                        options.userName.empty() ? kDefaultUserName : options.userName);
        }
        // Enumerating services requires "1" here; a "0" already set stays.
        if (!station.get("Station", "Administrator")) {
            station.set("Station", "Administrator", "1");
        }
        station.save(image.stationFile());

        // Read back from the settings rather than the options, so a run without a user name uses
        // the stored one.
        const std::string profile = "C:\\Users\\" + station.get("Station", "UserName", "");
        const std::string roaming = profile + "\\AppData\\Roaming";
        struct Folder {
            const char* valueName;
            std::string path;
        };
        const Folder shellFolders[] = {
            {"Desktop", profile + "\\Desktop"},
            {"Personal", profile + "\\Documents"},
            {"AppData", roaming},
            {"Start Menu", roaming + "\\Microsoft\\Windows\\Start Menu"},
            {"Programs", roaming + "\\Microsoft\\Windows\\Start Menu\\Programs"},
        };
        for (const char* dir :
             {"C:\\Windows\\System32", "C:\\Program Files", "C:\\Program Files (x86)"}) {
            std::filesystem::create_directories(image.toHost(dir));
        }
        // Must stay the same folder that imageTempDir builds from the user name.
        std::filesystem::create_directories(image.toHost(profile + "\\AppData\\Local\\Temp"));
        std::filesystem::create_directories(
            image.toHost(roaming + "\\Microsoft\\Internet Explorer\\Quick Launch"));

        ImageRegistry registry(image);
        for (const auto& folder : shellFolders) {
            std::filesystem::create_directories(image.toHost(folder.path));
            // Only missing values are written, so a shell folder pointed elsewhere keeps its path.
            if (!registry.readString(RegistryRoot::CurrentUser, kShellFoldersKey,
                                     folder.valueName)) {
                registry.writeString(RegistryRoot::CurrentUser, kShellFoldersKey, folder.valueName,
                                     folder.path);
            }
        }
        ensureFile(image.registryFile());
        ensureFile(image.servicesFile());
        ensureFile(image.printersFile());

        if (!options.firebirdClient.empty()) {
            // System32 was created above, which the copy relies on. Unlike the other content, a
            // client library already there is replaced.
            const auto target = image.toHost("C:\\Windows\\System32\\fbclient.dll");
            std::filesystem::copy_file(options.firebirdClient, target,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    } catch (const std::filesystem::filesystem_error& e) {
        // Adds the image folder to file system errors; other runtime errors, such as those from
        // the ini files, pass through unchanged.
        throw std::runtime_error("Cannot set up the station image in " + root.string() + ": " +
                                 e.what());
    }
}

}  // namespace tillsetup::platform::posix

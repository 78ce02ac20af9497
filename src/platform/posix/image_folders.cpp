/*
 * Answers where the station user's folders lie, as Windows paths. The profile and temporary
 * folders are built from the user name in the station settings, while shell folders are looked up
 * in the image's registry.
 */
#include "platform/posix/image_folders.h"

#include "platform/posix/image_defaults.h"

namespace tillsetup::platform::posix {

namespace {

std::string profileDir(const StationImage& image) {
    // With the default user name this gives "C:\Users\Kassa", and the temporary folder is
    // "C:\Users\Kassa\AppData\Local\Temp\".
    return "C:\\Users\\" + image.stationValue("UserName", kDefaultUserName);
}

}  // namespace

std::string imageTempDir(const StationImage& image) {
    return profileDir(image) + "\\AppData\\Local\\Temp\\";
}

std::string ImageFolders::userProfileDir() const {
    return profileDir(image_);
}

std::string ImageFolders::tempDir() const {
    return imageTempDir(image_);
}

std::string ImageFolders::shellFolder(ShellFolder folder) const {
    const char* valueName = "Desktop";
    switch (folder) {
        case ShellFolder::Desktop:
            valueName = "Desktop";
            break;
        case ShellFolder::StartMenu:
            valueName = "Start Menu";
            break;
        case ShellFolder::Programs:
            valueName = "Programs";
            break;
        case ShellFolder::AppData:
            valueName = "AppData";
            break;
        case ShellFolder::Personal:
            valueName = "Personal";
            break;
    }
    // The value names must match those initStationImage writes. A missing value or an unreadable
    // registry gives an empty string.
    return registry_.readString(RegistryRoot::CurrentUser, kShellFoldersKey, valueName)
        .value_or(std::string());
}

}  // namespace tillsetup::platform::posix

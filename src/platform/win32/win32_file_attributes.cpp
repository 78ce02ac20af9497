/*
 * Reads a file's Windows attributes and keeps only the bits named by the fa constants, which must
 * therefore equal the Win32 ones; when they cannot be read, the answer is faArchive.
 */
#include <windows.h>

#include "platform/file_attributes.h"

namespace tillsetup::platform {

int fileAttributes(const std::filesystem::path& hostPath) {
    constexpr DWORD kKnown =
        faReadOnly | faHidden | faSysFile | faVolumeID | faDirectory | faArchive | faReparsePoint;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(hostPath.c_str(), GetFileExInfoStandard, &data)) {
        return faArchive;
    }
    return static_cast<int>(data.dwFileAttributes & kKnown);
}

}  // namespace tillsetup::platform

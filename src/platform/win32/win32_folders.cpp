/*
 * Looks up folder paths for the current user through the Windows shell and returns them as narrow
 * strings. A requested folder goes through csidl to a CSIDL number and then to folderPath, which
 * the profile lookup calls directly. The temporary folder comes from its own API call. An empty
 * string is the failure result on each path, so callers must test for it.
 */
#include "platform/win32/win32_folders.h"

#include <windows.h>
// after windows.h, which it needs
#include <shlobj.h>

#include "platform/win32/wide_text.h"

namespace tillsetup::platform::win32 {
namespace {

int csidl(ShellFolder folder) {
    switch (folder) {
        case ShellFolder::Desktop:
            return CSIDL_DESKTOPDIRECTORY;
        case ShellFolder::StartMenu:
            return CSIDL_STARTMENU;
        case ShellFolder::Programs:
            return CSIDL_PROGRAMS;
        case ShellFolder::AppData:
            return CSIDL_APPDATA;
        case ShellFolder::Personal:
            return CSIDL_PERSONAL;
    }
    // Reached only by a value outside the cases above, which then gets the desktop.
    return CSIDL_DESKTOPDIRECTORY;
}

std::string folderPath(int id) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path))) {
        return {};
    }
    return narrow(path);
}

}  // namespace

std::string Win32Folders::tempDir() const {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetTempPathW(MAX_PATH, path);
    // GetTempPathW returns 0 on failure and the needed size when the buffer is too small; neither
    // is a usable length.
    return length == 0 || length > MAX_PATH ? std::string()
                                            : narrow(std::wstring_view(path, length));
}

std::string Win32Folders::userProfileDir() const {
    return folderPath(CSIDL_PROFILE);
}

std::string Win32Folders::shellFolder(ShellFolder folder) const {
    return folderPath(csidl(folder));
}

}  // namespace tillsetup::platform::win32

/*
 * Converts paths between Windows text and std::filesystem, and asks Windows for the short form of
 * a path.
 */
#include "platform/win32/win32_paths.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace tillsetup::platform::win32 {

std::filesystem::path Win32Paths::toHost(std::string_view windowsPath) const {
    return std::filesystem::path(widen(windowsPath));
}

std::string Win32Paths::toWindows(const std::filesystem::path& hostPath) const {
    // Works on a copy of the path, as make_preferred changes it in place: "C:/a/b" becomes
    // "C:\a\b".
    return narrow(std::filesystem::path(hostPath).make_preferred().native());
}

std::string Win32Paths::shortPathName(std::string_view windowsPath) const {
    const std::wstring longPath = widen(windowsPath);
    // With no buffer the call returns the size including the ending zero, the next call the length
    // without it: 13, then 12. A length of 13 or more means the path outgrew the buffer.
    const DWORD needed = GetShortPathNameW(longPath.c_str(), nullptr, 0);
    if (needed == 0) {
        return {};
    }
    std::wstring shortPath(needed, L'\0');
    const DWORD length = GetShortPathNameW(longPath.c_str(), shortPath.data(), needed);
    if (length == 0 || length >= needed) {
        return {};
    }
    shortPath.resize(length);
    return narrow(shortPath);
}

}  // namespace tillsetup::platform::win32

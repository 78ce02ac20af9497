/*
 * Asks Windows about the machine and its user afresh on each call, and turns the wide names into
 * narrow text. A name that cannot be read comes back as an empty string, not as an error.
 */
#include "platform/win32/win32_system_info.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace tillsetup::platform::win32 {
namespace {

constexpr DWORD kUserNameChars = 256 + 1;  // UNLEN and its zero

}  // namespace

unsigned Win32SystemInfo::processorCount() const {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors == 0 ? 1U : static_cast<unsigned>(info.dwNumberOfProcessors);
}

std::string Win32SystemInfo::computerName() const {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    // On success length leaves out the terminating zero, so it is the exact size of the view.
    return GetComputerNameW(name, &length) ? narrow(std::wstring_view(name, length))
                                           : std::string();
}

std::string Win32SystemInfo::userName() const {
    wchar_t name[kUserNameChars] = {};
    DWORD length = kUserNameChars;
    // The length counts the terminating zero here.
    return GetUserNameW(name, &length) ? narrow(name) : std::string();
}

}  // namespace tillsetup::platform::win32

#include <windows.h>
// after windows.h, which they need
#include <aclapi.h>
#include <sddl.h>
#include <shlobj.h>

#include <memory>

#include "platform/user_files.h"
#include "platform/utf8_path.h"
#include "platform/win32/handles.h"
#include "platform/win32/user_security.h"
#include "platform/win32/wide_text.h"

namespace tillsetup::platform {
namespace {

std::filesystem::path shellFolder(int id) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(
            SHGetFolderPathW(nullptr, id | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path))) {
        throw std::runtime_error("Cannot find the user's folder: " +
                                 win32::errorText(GetLastError()));
    }
    return std::filesystem::path(path);
}

struct LocalFreer {
    void operator()(void* memory) const { LocalFree(memory); }
};

// The accounts that may read a user's private file besides the user: the system itself and
// the administrators, who can take any file anyway.
bool isTrustedReader(PSID sid, PSID owner, PSID user) {
    if (EqualSid(sid, owner) || (user != nullptr && EqualSid(sid, user))) {
        return true;
    }
    return IsWellKnownSid(sid, WinLocalSystemSid) ||
           IsWellKnownSid(sid, WinBuiltinAdministratorsSid);
}

constexpr DWORD kReadRights = FILE_READ_DATA | GENERIC_READ | GENERIC_ALL;

}  // namespace

std::filesystem::path userConfigFolder() {
    return shellFolder(CSIDL_APPDATA);
}

std::filesystem::path userDataFolder() {
    return shellFolder(CSIDL_LOCAL_APPDATA);
}

std::filesystem::path programFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

bool readableByOthers(const std::filesystem::path& file) {
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                              nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;  // a missing file, as on POSIX
    }
    const std::unique_ptr<void, LocalFreer> freeDescriptor(descriptor);
    if (dacl == nullptr) {
        return true;  // no list at all: everyone has every right
    }
    const auto user = win32::currentUserSid();
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        void* entry = nullptr;
        if (!GetAce(dacl, index, &entry)) {
            continue;
        }
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE)) {
            continue;
        }
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        PSID sid = &allowed->SidStart;
        if ((allowed->Mask & kReadRights) != 0 && !isTrustedReader(sid, owner, user.get())) {
            return true;
        }
    }
    return false;
}

std::string ownerOnlyAdvice(const std::filesystem::path& file) {
    return "icacls \"" + utf8Of(file) + "\" /inheritance:r /grant:r \"%USERNAME%:F\"";
}

}  // namespace tillsetup::platform

/*
 * Finds the user's and the program's folders, and judges from a file's owner and access list
 * whether other accounts can read or change it. Both checks load the owner and list into a
 * FileSecurity, whose othersAllowed walks the entries for a set of rights, passing over the
 * accounts that isTrustedReader accepts. The change check also looks at the owner itself.
 */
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
    // CSIDL_FLAG_CREATE makes Windows create the folder when it is absent.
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

// One of these bits in an entry's mask is enough. A full-control entry is caught through
// FILE_READ_DATA, which FILE_ALL_ACCESS contains.
constexpr DWORD kReadRights = FILE_READ_DATA | GENERIC_READ | GENERIC_ALL;

// The file's owner and access list, freed when it goes out of scope.
class FileSecurity {
public:
    explicit FileSecurity(const std::filesystem::path& file) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        found_ =
            GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT,
                                  OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner_,
                                  nullptr, &dacl_, nullptr, &descriptor) == ERROR_SUCCESS;
        descriptor_.reset(descriptor);
    }
    // False for a missing file, as on POSIX.
    [[nodiscard]] bool found() const { return found_; }
    [[nodiscard]] PSID owner() const { return owner_; }

    // Whether an account other than the owner, the user, the system and the administrators is
    // allowed any of `rights`.
    [[nodiscard]] bool othersAllowed(DWORD rights) const {
        // A null list differs from an empty one: with no entries the loop below finds nothing and
        // the answer is false.
        if (dacl_ == nullptr) {
            return true;  // no list at all: everyone has every right
        }
        const auto user = win32::currentUserSid();
        for (DWORD index = 0; index < dacl_->AceCount; ++index) {
            void* entry = nullptr;
            if (!GetAce(dacl_, index, &entry)) {
                continue;
            }
            const auto* header = static_cast<const ACE_HEADER*>(entry);
            // Deny entries are passed over, so a right both denied and allowed to an account still
            // counts as allowed. An inherit-only entry applies to children, not to this object.
            if (header->AceType != ACCESS_ALLOWED_ACE_TYPE ||
                (header->AceFlags & INHERIT_ONLY_ACE)) {
                continue;
            }
            auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
            // The SID is stored in place from SidStart onwards, so its address serves as the PSID.
            PSID sid = &allowed->SidStart;
            if ((allowed->Mask & rights) != 0 && !isTrustedReader(sid, owner_, user.get())) {
                return true;
            }
        }
        return false;
    }

private:
    bool found_ = false;
    PSID owner_ = nullptr;
    PACL dacl_ = nullptr;
    // owner_ and dacl_ point into this block, so it has to live as long as they are used.
    std::unique_ptr<void, LocalFreer> descriptor_;
};

// WRITE_DAC and WRITE_OWNER count because their holder can obtain the other rights; DELETE because
// the file could be removed and another put in its place.
constexpr DWORD kWriteRights = FILE_WRITE_DATA | FILE_APPEND_DATA | GENERIC_WRITE | GENERIC_ALL |
                               WRITE_DAC | WRITE_OWNER | DELETE;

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
        // A buffer that is too small gives back its own size as the length, so only a shorter
        // length proves the path complete. Otherwise the buffer doubles, from 260 to 520 and on.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

bool readableByOthers(const std::filesystem::path& file) {
    const FileSecurity security(file);
    return security.found() && security.othersAllowed(kReadRights);
}

std::string changeableByOthers(const std::filesystem::path& file) {
    const FileSecurity security(file);
    if (!security.found()) {
        return {};
    }
    const auto user = win32::currentUserSid();
    PSID owner = security.owner();
    // othersAllowed passes over the owner's entries, and an owner can normally rewrite the access
    // list whatever it says, so a foreign owner has to be caught here.
    const bool ownOrSystems = owner == nullptr || (user && EqualSid(owner, user.get())) ||
                              IsWellKnownSid(owner, WinLocalSystemSid) ||
                              IsWellKnownSid(owner, WinBuiltinAdministratorsSid);
    if (!ownOrSystems) {
        return "it belongs to another user, who may change it";
    }
    return security.othersAllowed(kWriteRights) ? "other users may change it" : std::string();
}

std::string ownerOnlyAdvice(const std::filesystem::path& file) {
    return "icacls \"" + utf8Of(file) + "\" /inheritance:r /grant:r \"%USERNAME%:F\"";
}

}  // namespace tillsetup::platform

/*
 * Finds the SID of the process's user and builds from it an access list for new files. The
 * OwnerOnlyDescriptor constructor puts the SID as text into an SDDL string, has Windows turn that
 * into a security descriptor, and points its SECURITY_ATTRIBUTES at the result. That pointer is
 * good only while the object lives.
 */
#include "platform/win32/user_security.h"

// after windows.h, which it needs
#include <sddl.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"

namespace tillsetup::platform::win32 {

UniqueSid currentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return nullptr;
    }
    const UniqueHandle ownedToken(token);
    DWORD size = 0;
    // This first call has no buffer and only asks for the size needed; the second one fills the
    // buffer.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        return nullptr;
    }
    PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    const DWORD length = GetLengthSid(sid);
    // The SID in the token data points into `buffer`, which ends with this function, so it is
    // copied. malloc matches the std::free in SidFreer.
    UniqueSid copy(std::malloc(length));
    if (!copy || !CopySid(length, copy.get(), sid)) {
        return nullptr;
    }
    return copy;
}

OwnerOnlyDescriptor::OwnerOnlyDescriptor() {
    const auto user = currentUserSid();
    wchar_t* userText = nullptr;
    if (!user || !ConvertSidToStringSidW(user.get(), &userText)) {
        throw std::runtime_error("Cannot read this process's user: " + errorText(GetLastError()));
    }
    // P: protected, nothing inherited from the folder; FA: full access.
    const std::wstring sddl =
        L"D:P(A;;FA;;;" + std::wstring(userText) + L")(A;;FA;;;SY)(A;;FA;;;BA)";
    // Windows allocated this text with LocalAlloc; `sddl` already holds its own copy.
    LocalFree(userText);
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                              &descriptor_, nullptr)) {
        throw std::runtime_error("Cannot make an owner-only access list: " +
                                 errorText(GetLastError()));
    }
    attributes_.nLength = sizeof attributes_;
    attributes_.lpSecurityDescriptor = descriptor_;
    attributes_.bInheritHandle = FALSE;
}

OwnerOnlyDescriptor::~OwnerOnlyDescriptor() {
    LocalFree(descriptor_);
}

}  // namespace tillsetup::platform::win32

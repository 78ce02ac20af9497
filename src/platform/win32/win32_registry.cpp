/*
 * Reads and writes string values in the 32-bit view of the registry. Both methods map the root,
 * open the key with kView and leave closing it to a UniqueKey. Reading gives nullopt on any
 * failure, while writing creates a missing key and reports failure as false.
 */
#include "platform/win32/win32_registry.h"

#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"

namespace tillsetup::platform::win32 {
namespace {

// The program was a 32-bit one; its registry view stays the same in a 64-bit build.
constexpr REGSAM kView = KEY_WOW64_32KEY;

HKEY rootKey(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::LocalMachine:
            return HKEY_LOCAL_MACHINE;
        case RegistryRoot::CurrentUser:
            return HKEY_CURRENT_USER;
        case RegistryRoot::ClassesRoot:
            return HKEY_CLASSES_ROOT;
        case RegistryRoot::Users:
            return HKEY_USERS;
    }
    // A value outside the cases above falls back to the machine-wide root.
    return HKEY_LOCAL_MACHINE;
}

}  // namespace

std::optional<std::string> Win32Registry::readString(RegistryRoot root, const std::string& key,
                                                     const std::string& value) const {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(rootKey(root), widen(key).c_str(), 0, KEY_QUERY_VALUE | kView, &opened) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    const UniqueKey keyHandle(opened);
    const std::wstring name = widen(value);
    DWORD type = 0;
    DWORD bytes = 0;
    // With no data buffer the call yields just type and size. Other types are refused; a
    // REG_EXPAND_SZ text is returned with its variables unexpanded.
    if (RegQueryValueExW(opened, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    // The extra character leaves room for an odd byte count: 7 bytes give 3 + 1 characters, or 8
    // bytes.
    std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
    // bytes still holds the size from the first call, so a value that has grown since fails here
    // instead of being cut.
    if (RegQueryValueExW(opened, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // A stored string need not end with its zero, and may end with several.
    data.resize(bytes / sizeof(wchar_t));
    // "Till" stored with its zero is 10 bytes: 5 characters after the resize, 4 after this loop.
    while (!data.empty() && data.back() == L'\0') {
        data.pop_back();
    }
    return narrow(data);
}

bool Win32Registry::writeString(RegistryRoot root, const std::string& key, const std::string& value,
                                const std::string& data) {
    HKEY created = nullptr;
    if (RegCreateKeyExW(rootKey(root), widen(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE | kView, nullptr, &created, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const UniqueKey keyHandle(created);
    const std::wstring text = widen(data);
    // The size is in bytes and must include the ending zero: "Till" gives (4 + 1) * 2 = 10.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(created, widen(value).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()), bytes) == ERROR_SUCCESS;
}

}  // namespace tillsetup::platform::win32

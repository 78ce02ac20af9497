#include <windows.h>

#include <cstring>

#include "platform/dynamic_library.h"
#include "platform/utf8_path.h"
#include "platform/win32/wide_text.h"

namespace tillsetup::platform {

namespace {

HMODULE toModule(void* handle) {
    return static_cast<HMODULE>(handle);
}

}  // namespace

// A library named by its path finds the libraries it needs beside it (fbclient.dll its ICU and
// runtime DLLs); a bare name is looked for by the DLL search order.
DynamicLibrary::DynamicLibrary(const std::filesystem::path& file)
    : handle_(LoadLibraryExW(file.c_str(), nullptr,
                             file.is_absolute() ? LOAD_WITH_ALTERED_SEARCH_PATH : 0)) {
    if (handle_ == nullptr) {
        const DWORD error = GetLastError();
        std::string why = win32::errorText(error);
        if (error == ERROR_BAD_EXE_FORMAT) {
            why += sizeof(void*) == 8
                       ? " (a 32-bit library: this 64-bit program needs a 64-bit one)"
                       : " (a 64-bit library: this 32-bit program needs a 32-bit one)";
        }
        throw DynamicLibraryError("Cannot load " + utf8Of(file) + ": " + why);
    }
}

void* DynamicLibrary::addressOf(const char* name) const {
    if (handle_ == nullptr) {
        return nullptr;
    }
    const FARPROC procedure = GetProcAddress(toModule(handle_), name);
    void* address = nullptr;
    static_assert(sizeof address == sizeof procedure);
    std::memcpy(&address, &procedure, sizeof address);
    return address;
}

void DynamicLibrary::unload() noexcept {
    if (handle_ != nullptr) {
        FreeLibrary(toModule(handle_));
        handle_ = nullptr;
    }
}

}  // namespace tillsetup::platform

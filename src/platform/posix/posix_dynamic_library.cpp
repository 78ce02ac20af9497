/*
 * Wraps dlopen, dlsym and dlclose around one handle; a failed load throws from the constructor,
 * and a lookup after unload gives null.
 */
#include <dlfcn.h>

#include "platform/dynamic_library.h"

namespace tillsetup::platform {

DynamicLibrary::DynamicLibrary(const std::filesystem::path& file)
    : handle_(::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
        const char* reason = ::dlerror();
        throw DynamicLibraryError("Cannot load " + file.string() + ": " +
                                  (reason != nullptr ? reason : "unknown reason"));
    }
}

void* DynamicLibrary::addressOf(const char* name) const {
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

// Clearing the handle makes a second call do nothing, so the library is closed once.
void DynamicLibrary::unload() noexcept {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
}

}  // namespace tillsetup::platform

/*
 * Keeps a single owner for a library handle: a move leaves null in the source, and assignment
 * unloads the library held so far before it takes over the other.
 */
#include "platform/dynamic_library.h"

#include <utility>

namespace tillsetup::platform {

DynamicLibrary::~DynamicLibrary() {
    unload();
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        unload();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

}  // namespace tillsetup::platform

#pragma once

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <type_traits>

namespace tillsetup::platform {

class DynamicLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A shared library loaded at run time: by its path, or by a bare name from the system's
// library search (the dynamic loader's on POSIX, the DLL search order on Windows). Unloaded by
// the destructor unless kept loaded.
class DynamicLibrary {
public:
    // Throws DynamicLibraryError naming `file` with the loader's reason.
    explicit DynamicLibrary(const std::filesystem::path& file);
    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // The exported function of that name; null when the library has none.
    template <class Function>
    [[nodiscard]] Function function(const char* name) const {
        static_assert(std::is_pointer_v<Function> &&
                      std::is_function_v<std::remove_pointer_t<Function>>);
        // The loaders hand back an object pointer; copying its bits is the portable conversion.
        void* address = addressOf(name);
        Function found = nullptr;
        static_assert(sizeof found == sizeof address);
        std::memcpy(&found, &address, sizeof found);
        return found;
    }

    // Leaves the library loaded until the process ends, for libraries whose threads outlive
    // their last use.
    void keepLoaded() noexcept { handle_ = nullptr; }

private:
    [[nodiscard]] void* addressOf(const char* name) const;
    void unload() noexcept;

    void* handle_ = nullptr;
};

}  // namespace tillsetup::platform

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/folders.h"

namespace tillsetup::platform {

// Where the program's Windows paths ("C:\...") live on this machine.
class Paths {
public:
    virtual ~Paths() = default;

    // The file-system path for a Windows path. Existing components are matched without regard
    // to case, as Windows does. Throws PathError for a path that cannot be placed.
    [[nodiscard]] virtual std::filesystem::path toHost(std::string_view windowsPath) const = 0;

    // The Windows path under which the program sees a host path (the reverse of toHost).
    [[nodiscard]] virtual std::string toWindows(const std::filesystem::path& hostPath) const = 0;

    // The short (8.3) form of an existing path, as GetShortPathName gives it; empty when the path
    // does not exist. The station image has no short names: there it is the path as given.
    [[nodiscard]] virtual std::string shortPathName(std::string_view windowsPath) const = 0;

    // Whether the Windows path names an existing file / folder; false for a path that cannot
    // be placed.
    [[nodiscard]] bool isFile(std::string_view windowsPath) const;
    [[nodiscard]] bool isFolder(std::string_view windowsPath) const;
};

// The path ending with "\"; an empty path gives "\".
[[nodiscard]] std::string withFinalBackslash(std::string path);

// The system's temporary folder, with its final backslash, cut as GetTempPath's buffer cuts it.
[[nodiscard]] std::string tempFolder(const Folders& folders);

}  // namespace tillsetup::platform

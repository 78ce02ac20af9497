#pragma once

#include <string>

namespace tillsetup::platform {

enum class ShellFolder { Desktop, StartMenu, Programs, AppData, Personal };

// The system's and the user's well-known folders, as Windows paths.
class Folders {
public:
    virtual ~Folders() = default;

    // The temporary folder, with its final backslash (what GetTempPath gives).
    [[nodiscard]] virtual std::string tempDir() const = 0;
    [[nodiscard]] virtual std::string userProfileDir() const = 0;
    // The shell's special folder, without final backslash; empty when unknown.
    [[nodiscard]] virtual std::string shellFolder(ShellFolder folder) const = 0;
};

}  // namespace tillsetup::platform

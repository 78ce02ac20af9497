#pragma once

#include <stdexcept>
#include <string>

namespace tillsetup::platform {

// A shell link that could not be saved or read.
class ShellLinkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a shortcut carries: the program it starts and the folder it starts it in, as Windows
// paths. Description, arguments, icon and hot key are never set.
struct ShellLink {
    std::string target;
    std::string workingDirectory;
};

// The shell's link objects (IShellLink with IPersistFile).
class ShellLinks {
public:
    virtual ~ShellLinks() = default;

    // Saves the link as `linkFile` (a Windows path), replacing a file of that name.
    // Throws ShellLinkError when it cannot be saved, for instance when the folder is missing.
    virtual void save(const std::string& linkFile, const ShellLink& link) = 0;
    // Reads a saved link back. Throws ShellLinkError when it is missing or not a shell link.
    [[nodiscard]] virtual ShellLink load(const std::string& linkFile) const = 0;
};

}  // namespace tillsetup::platform

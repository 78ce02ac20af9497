#pragma once

#include "platform/shell_links.h"

namespace tillsetup::platform::win32 {

// The shell's link object: IShellLinkW with its IPersistFile.
class Win32ShellLinks final : public ShellLinks {
public:
    void save(const std::string& linkFile, const ShellLink& link) override;
    [[nodiscard]] ShellLink load(const std::string& linkFile) const override;
};

}  // namespace tillsetup::platform::win32

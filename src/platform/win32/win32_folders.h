#pragma once

#include "platform/folders.h"

namespace tillsetup::platform::win32 {

// GetTempPathW and the shell's special folders of the user running the program.
class Win32Folders final : public Folders {
public:
    [[nodiscard]] std::string tempDir() const override;
    [[nodiscard]] std::string userProfileDir() const override;
    [[nodiscard]] std::string shellFolder(ShellFolder folder) const override;
};

}  // namespace tillsetup::platform::win32

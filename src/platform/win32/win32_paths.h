#pragma once

#include "platform/paths.h"

namespace tillsetup::platform::win32 {

// On Windows a Windows path is the path: nothing is mapped.
class Win32Paths final : public Paths {
public:
    [[nodiscard]] std::filesystem::path toHost(std::string_view windowsPath) const override;
    [[nodiscard]] std::string toWindows(const std::filesystem::path& hostPath) const override;
    [[nodiscard]] std::string shortPathName(std::string_view windowsPath) const override;
};

}  // namespace tillsetup::platform::win32

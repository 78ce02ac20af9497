/*
 * Declares the Windows implementation of the SystemInfo interface; it holds no state, so each call
 * asks the system anew.
 */
#pragma once

#include "platform/system_info.h"

namespace tillsetup::platform::win32 {

// GetSystemInfo, GetComputerNameW and GetUserNameW.
class Win32SystemInfo final : public SystemInfo {
public:
    [[nodiscard]] unsigned processorCount() const override;
    [[nodiscard]] std::string computerName() const override;
    [[nodiscard]] std::string userName() const override;
};

}  // namespace tillsetup::platform::win32

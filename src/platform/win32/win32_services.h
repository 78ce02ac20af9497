/*
 * Declares the Windows service queries; both methods are const and return nullopt on failure.
 */
#pragma once

#include "platform/services.h"

namespace tillsetup::platform::win32 {

// The service control manager (OpenSCManagerW, QueryServiceStatus, EnumServicesStatusW).
class Win32Services final : public Services {
public:
    [[nodiscard]] std::optional<std::uint32_t> queryState(
        const std::string& machine, const std::string& service) const override;
    // bufferBytes limits the list by 32-bit record sizes; reaching it shortens the list.
    [[nodiscard]] std::optional<std::vector<ServiceStatus>> enumerate(
        const std::string& machine, std::size_t bufferBytes) const override;
};

}  // namespace tillsetup::platform::win32

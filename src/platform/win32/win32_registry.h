#pragma once

#include "platform/registry.h"

namespace tillsetup::platform::win32 {

// The registry as a 32-bit program sees it: keys below HKLM\SOFTWARE are those of WOW6432Node.
class Win32Registry final : public Registry {
public:
    [[nodiscard]] std::optional<std::string> readString(RegistryRoot root, const std::string& key,
                                                        const std::string& value) const override;
    bool writeString(RegistryRoot root, const std::string& key, const std::string& value,
                     const std::string& data) override;
};

}  // namespace tillsetup::platform::win32

#pragma once

#include "platform/posix/station_image.h"
#include "platform/registry.h"

namespace tillsetup::platform::posix {

// The registry of the station image: registry.ini, one section per key
// ("[HKEY_LOCAL_MACHINE\SOFTWARE\...]"), one line per value.
class ImageRegistry final : public Registry {
public:
    explicit ImageRegistry(const StationImage& image) : image_(image) {}

    [[nodiscard]] std::optional<std::string> readString(RegistryRoot root, const std::string& key,
                                                        const std::string& value) const override;
    bool writeString(RegistryRoot root, const std::string& key, const std::string& value,
                     const std::string& data) override;

private:
    const StationImage& image_;
};

[[nodiscard]] std::string registrySection(RegistryRoot root, const std::string& key);

}  // namespace tillsetup::platform::posix

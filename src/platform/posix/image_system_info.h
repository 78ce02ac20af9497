#pragma once

#include "platform/posix/station_image.h"
#include "platform/system_info.h"

namespace tillsetup::platform::posix {

// Station facts from station.ini; the processor count falls back to the host's.
class ImageSystemInfo final : public SystemInfo {
public:
    explicit ImageSystemInfo(const StationImage& image) : image_(image) {}

    [[nodiscard]] unsigned processorCount() const override;
    [[nodiscard]] std::string computerName() const override;
    [[nodiscard]] std::string userName() const override;

private:
    const StationImage& image_;
};

}  // namespace tillsetup::platform::posix

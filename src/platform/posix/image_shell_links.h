#pragma once

#include "platform/posix/station_image.h"
#include "platform/shell_links.h"

namespace tillsetup::platform::posix {

// Shell links as .lnk files on the station image. A link file name is always a Windows path:
// one that starts with "/" or "\" lies on the current drive (C:), as Windows resolves it.
class ImageShellLinks final : public ShellLinks {
public:
    explicit ImageShellLinks(const StationImage& image) : image_(image) {}

    void save(const std::string& linkFile, const ShellLink& link) override;
    [[nodiscard]] ShellLink load(const std::string& linkFile) const override;

private:
    [[nodiscard]] std::filesystem::path hostPath(const std::string& linkFile) const;

    const StationImage& image_;
};

}  // namespace tillsetup::platform::posix

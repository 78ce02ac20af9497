/*
 * Offers the station user's folders through the general folder interface, and the temporary folder
 * also as a free function for callers that have only the image.
 */
#pragma once

#include "platform/folders.h"
#include "platform/posix/station_image.h"
#include "platform/registry.h"

namespace tillsetup::platform::posix {

// The station user's temporary folder (a Windows path ending with "\").
[[nodiscard]] std::string imageTempDir(const StationImage& image);

class ImageFolders final : public Folders {
public:
    ImageFolders(const StationImage& image, const Registry& registry)
        : image_(image), registry_(registry) {}

    [[nodiscard]] std::string tempDir() const override;
    [[nodiscard]] std::string userProfileDir() const override;
    [[nodiscard]] std::string shellFolder(ShellFolder folder) const override;

private:
    // Both are references: the image and the registry must outlive this object.
    const StationImage& image_;
    const Registry& registry_;
};

inline constexpr const char* kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

}  // namespace tillsetup::platform::posix

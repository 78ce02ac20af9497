#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ini_file.h"
#include "platform/paths.h"

namespace tillsetup::platform::posix {

// The folder that stands for the station's Windows machine (see README, "Station image").
class StationImage final : public Paths {
public:
    explicit StationImage(std::filesystem::path root);

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    [[nodiscard]] std::filesystem::path driveRoot(char letter) const;
    [[nodiscard]] std::filesystem::path registryFile() const { return root_ / "registry.ini"; }
    [[nodiscard]] std::filesystem::path servicesFile() const { return root_ / "services.ini"; }
    [[nodiscard]] std::filesystem::path printersFile() const { return root_ / "printers.ini"; }
    // Station facts: computer name, user, processors, administrator rights.
    [[nodiscard]] std::filesystem::path stationFile() const { return root_ / "station.ini"; }
    [[nodiscard]] std::string stationValue(std::string_view key, const std::string& fallback) const;

    [[nodiscard]] std::filesystem::path toHost(std::string_view windowsPath) const override;
    [[nodiscard]] std::string toWindows(const std::filesystem::path& hostPath) const override;
    [[nodiscard]] std::string shortPathName(std::string_view windowsPath) const override;

private:
    std::filesystem::path root_;
};

// Finds `name` in `folder` as Windows would: the exact name first, then without regard to case.
// Returns the name as stored, or `name` itself when nothing matches.
[[nodiscard]] std::string matchComponent(const std::filesystem::path& folder,
                                         const std::string& name);

}  // namespace tillsetup::platform::posix

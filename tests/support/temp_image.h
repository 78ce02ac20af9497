#pragma once

#include <filesystem>
#include <memory>

#include "platform/platform.h"

namespace tillsetup::testing {

// A throwaway folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A new station image in a throwaway folder, opened through the posix backend.
class TempImage {
public:
    TempImage();
    [[nodiscard]] const std::filesystem::path& root() const { return dir_.path(); }
    [[nodiscard]] platform::Platform& os() { return *os_; }
    // Host path of a Windows path inside the image.
    [[nodiscard]] std::filesystem::path host(const std::string& windowsPath) const;
    // Sets one station fact in station.ini (Processors, Administrator, ComputerName, ...).
    void setStation(const std::string& key, const std::string& value) const;

private:
    TempDir dir_;
    std::unique_ptr<platform::Platform> os_;
};

// Writes `content` to `file`, creating its folders; optionally marks it executable.
void writeFile(const std::filesystem::path& file, const std::string& content,
               bool executable = false);
[[nodiscard]] std::string readFile(const std::filesystem::path& file);

}  // namespace tillsetup::testing

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tillsetup::contract {

enum class Backend { Image, Windows };

[[nodiscard]] const char* backendName(Backend backend);

// What only the station image can do: its station facts are a file the test may change.
class ImageControl {
public:
    virtual ~ImageControl() = default;
    [[nodiscard]] virtual const std::filesystem::path& root() const = 0;
    virtual void setStationValue(const std::string& key, const std::string& value) = 0;
    // What a host program (no shell) prints, for independent readers such as lnkinfo.
    [[nodiscard]] virtual std::string hostOutput(const std::vector<std::string>& argv) = 0;
};

// One backend's machine for one test: the OS layer, a fresh folder, and the set-up the cases
// need that the OS layer itself does not offer (a service to look at, the test program as a
// program to run).
class Station {
public:
    virtual ~Station() = default;

    [[nodiscard]] virtual Backend backend() const = 0;
    [[nodiscard]] virtual platform::Platform& os() = 0;
    // A new empty folder for this test, as a Windows path with its final backslash.
    [[nodiscard]] virtual const std::string& scratch() const = 0;
    // Registers a stopped service of that name, started by `command` (a Windows command line;
    // empty: the test program); it is removed again at the end of the test.
    virtual void addService(const std::string& name, const std::string& displayName,
                            const std::string& command = {}) = 0;
    // Gives the entry the hidden attribute (Windows only: the image has none to give, there a
    // name starting with "." is hidden).
    virtual void hide(const std::string& windowsPath) = 0;
    // Makes `windowsPath` a symbolic link to the Windows path `target`, a folder or a file.
    virtual void link(const std::string& windowsPath, const std::string& target, bool folder) = 0;
    // The station image's own controls; null on Windows.
    [[nodiscard]] virtual ImageControl* image() = 0;

    // The host path of `windowsPath`, through the OS layer.
    [[nodiscard]] std::filesystem::path host(const std::string& windowsPath) {
        return os().paths().toHost(windowsPath);
    }
    // A copy of the running test program at scratch() + `name`, to run as a child (see
    // child_program.h); returns its Windows path.
    std::string installChild(const std::string& name);
};

// The station of the backend this program was built for.
[[nodiscard]] std::unique_ptr<Station> openStation();

// The test program's own file.
[[nodiscard]] std::filesystem::path currentProgram();

// The program's arguments in UTF-8 as the system split them (on Windows: the command line read
// back by CommandLineToArgvW, so the split is Windows' own).
[[nodiscard]] std::vector<std::string> programArguments(int argc, char** argv);

// This test program's process id.
[[nodiscard]] std::uint32_t currentProcessId();

// Whether Windows is Wine here (it says so through ntdll).
[[nodiscard]] bool runningUnderWine();

}  // namespace tillsetup::contract

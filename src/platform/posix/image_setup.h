#pragma once

#include <filesystem>
#include <string>

namespace tillsetup::platform::posix {

struct ImageOptions {
    std::string computerName;  // empty: the default
    std::string userName;      // empty: the default
    // Host Firebird client library to place as C:\Windows\System32\fbclient.dll; empty: none,
    // so the station starts as a machine without Firebird.
    std::filesystem::path firebirdClient;
};

// Creates (or completes) a station image: drive C: with Windows, Program Files and the user's
// profile, the shell-folder registry values, station.ini, services.ini and printers.ini.
// Existing content is kept. Throws std::runtime_error when the folder cannot be written.
void initStationImage(const std::filesystem::path& root, const ImageOptions& options);

}  // namespace tillsetup::platform::posix

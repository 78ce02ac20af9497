#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tillsetup {

// How many local connections the database fill's long copies use at once, unless set.
inline constexpr int kDefaultFillConnections = 4;
// The most it may be set to.
inline constexpr int kMostFillConnections = 16;

// Values outside the program's logic. Read from an INI file, section [TillSetup].
struct Settings {
    std::string CustomerMasterPath = "localhost:CUSTMASTER";
    std::string DbAdminPassword = "cellarbox";
    std::string DefaultFtpHost = "localhost";
    std::string DefaultFtpLogin = "tillsetup";
    std::string DefaultFtpPassword = "917360";
    std::string ArchivePassword = "k!rom!sa";
    std::string SupportPageUrl = "https://helpdesk.corvane.example/tillora/manual-update";
    std::filesystem::path StationImage;
    // SHA-256 (lower-case hex) of the outside programs and libraries the program may run.
    std::vector<std::string> TrustedDigests;
    // How many connections to the station's local database the fill's long copies go in on at
    // once (1: the program's own alone, one chunk after the other).
    int FillConnections = kDefaultFillConnections;
    // The file these settings were read from; empty: none (the usual place is meant).
    std::filesystem::path File{};

    [[nodiscard]] bool isTrusted(const std::string& sha256Hex) const;
};

struct SettingsLoad {
    Settings settings;
    // One line per problem, naming the file and the line. The wizard goes on with the defaults
    // for those keys; the unattended mode refuses the file.
    std::vector<std::string> warnings;
};

// The platform's usual place: tillsetup/tillsetup.ini in $XDG_CONFIG_HOME (~/.config), or on
// Windows in %APPDATA%.
[[nodiscard]] std::filesystem::path defaultSettingsFile();
// The user's data folder for the station image: tillsetup/station in $XDG_DATA_HOME (on
// Windows %LOCALAPPDATA%, where only the installation log goes).
[[nodiscard]] std::filesystem::path defaultStationImage();

// Reads the file; a missing file gives the defaults.
[[nodiscard]] SettingsLoad loadSettings(const std::filesystem::path& file);
// Writes every setting, readable by its owner only (it holds passwords).
void saveSettings(const Settings& settings, const std::filesystem::path& file);

// Names of the settings whose value is a secret: never printed, logged or shown.
[[nodiscard]] bool isSecretSetting(const std::string& name);

}  // namespace tillsetup

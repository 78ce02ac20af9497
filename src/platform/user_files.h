#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace tillsetup::platform {

// The user's own folders for this program's files. POSIX: $XDG_CONFIG_HOME (~/.config) and
// $XDG_DATA_HOME (~/.local/share). Windows: %APPDATA% and %LOCALAPPDATA%.
[[nodiscard]] std::filesystem::path userConfigFolder();
[[nodiscard]] std::filesystem::path userDataFolder();

// The folder of the running program's executable; empty when the system does not tell.
[[nodiscard]] std::filesystem::path programFolder();

// Whether users other than the file's owner (and, on Windows, the system and administrators)
// may read it: POSIX permission bits, or the allowed entries of the file's security descriptor.
[[nodiscard]] bool readableByOthers(const std::filesystem::path& file);
// How a user makes a file readable by its owner only, for a warning.
[[nodiscard]] std::string ownerOnlyAdvice(const std::filesystem::path& file);

// The local time of `seconds`, safe to call from several threads.
[[nodiscard]] std::tm localTime(std::time_t seconds);

// The one conversion between the program's UTF-8 texts and file names: on POSIX the bytes as
// they are, on Windows decoded (a plain std::string there would be taken as the ANSI code page).
[[nodiscard]] std::filesystem::path pathFromUtf8(std::string_view utf8);
[[nodiscard]] std::string utf8Of(const std::filesystem::path& path);

}  // namespace tillsetup::platform

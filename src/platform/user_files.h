#pragma once

#include <filesystem>
#include <string>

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
// Why users other than the one running the program (besides root, or on Windows the system and
// administrators) may change the file, as a clause ending in "may change it"; empty when none
// may. Others may change it when it (or what a link at its name points to) belongs to another
// user, or when its permission bits or access list let others write it.
[[nodiscard]] std::string changeableByOthers(const std::filesystem::path& file);
// How a user makes a file readable by its owner only, for a warning.
[[nodiscard]] std::string ownerOnlyAdvice(const std::filesystem::path& file);

}  // namespace tillsetup::platform

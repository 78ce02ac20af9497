#pragma once

#include <filesystem>
#include <string>

namespace tillsetup {

// Windows file-attribute bits.
inline constexpr int faReadOnly = 1;
inline constexpr int faHidden = 2;
inline constexpr int faSysFile = 4;
inline constexpr int faVolumeID = 8;
inline constexpr int faDirectory = 16;
inline constexpr int faArchive = 32;

// The attribute word that a station-image entry shows to a Windows program: a folder is 16, a
// file 32; plus 1 (read-only) when its owner may not write it and 2 (hidden) when its name
// starts with ".". System and volume bits never occur.
[[nodiscard]] int imageAttributes(const std::filesystem::directory_entry& entry);

// Windows wildcard match ('*' any run, '?' one character), without regard to case. A pattern
// ending in ".*" also matches names without an extension, as "*.*" matches every name.
[[nodiscard]] bool matchesFilter(const std::string& pattern, const std::string& name);

}  // namespace tillsetup

#pragma once

#include <filesystem>

namespace tillsetup::platform {

// Windows file-attribute bits.
inline constexpr int faReadOnly = 1;
inline constexpr int faHidden = 2;
inline constexpr int faSysFile = 4;
inline constexpr int faVolumeID = 8;
inline constexpr int faDirectory = 16;
inline constexpr int faArchive = 32;
// A symbolic link, a junction or another reparse point (FILE_ATTRIBUTE_REPARSE_POINT).
inline constexpr int faReparsePoint = 1024;

// The attribute word a Windows program sees for the folder entry at `hostPath` (only the bits
// above). A link is never followed: it is an entry of its own. An entry that cannot be read (gone
// since it was listed) counts as a file.
// On Windows: the file system's own attributes. On the station image: a folder is 16, a file 32;
// plus 1 (read-only) when its owner may not write it and 2 (hidden) when its name starts with
// "."; system and volume bits never occur. A link has the reparse-point bit on both, with 16 when
// it names a folder and 32 otherwise.
[[nodiscard]] int fileAttributes(const std::filesystem::path& hostPath);

}  // namespace tillsetup::platform

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tillsetup::platform {

// What a new file gets unless told otherwise: readable by all, writable by its owner.
inline constexpr std::filesystem::perms kFilePermissions =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
    std::filesystem::perms::group_read | std::filesystem::perms::others_read;

// The whole file as bytes; nullopt when it cannot be opened (errno tells why).
[[nodiscard]] std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// Writes `content` to `file` through a temporary file beside it and an atomic rename, so a crash
// never leaves half a file. Throws std::runtime_error on failure.
void writeFileAtomically(const std::filesystem::path& file, const std::string& content,
                         std::filesystem::perms permissions = kFilePermissions);

}  // namespace tillsetup::platform

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tillsetup::platform {

// What a new file gets unless told otherwise: readable by all, writable by its owner.
inline constexpr std::filesystem::perms kFilePermissions =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
    std::filesystem::perms::group_read | std::filesystem::perms::others_read;

// The whole file as bytes; nullopt when it cannot be opened (errno tells why).
[[nodiscard]] std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// Writes `content` to `file` through a temporary file beside it and an atomic rename, so a crash
// never leaves half a file. The temporary file has a random name, is created exclusively and
// never through a link, and reaches the disk before the rename. On failure the old file stays
// as it was and no temporary file is left. Throws std::runtime_error naming the file. Windows
// keeps access rights of its own: there the file takes its folder's, or, when `permissions`
// leave out group and others, an access list of the user, the system and the administrators.
void writeFileAtomically(const std::filesystem::path& file, const std::string& content,
                         std::filesystem::perms permissions = kFilePermissions);

// A file created for this writer alone: nothing of that name existed before, and a link planted
// at the name is refused, never followed. Closed at the latest by the destructor; the file stays.
class NewFile {
public:
    // Throws std::runtime_error "Cannot create <file>: <reason>" when the name is taken or the
    // file cannot be created.
    explicit NewFile(const std::filesystem::path& file);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Writes all of `bytes`; false when the system refused, error() tells why. Never throws, so
    // that it can be called from a C library's callback.
    [[nodiscard]] bool write(std::string_view bytes) noexcept;
    // Closes the file; false when the system reports a failure (written bytes may be lost).
    [[nodiscard]] bool close() noexcept;
    [[nodiscard]] const std::string& error() const noexcept { return error_; }

private:
    // The system's handle: a file descriptor, or a Win32 HANDLE; -1 once closed on both.
    std::intptr_t handle_ = -1;
    std::string error_;
};

}  // namespace tillsetup::platform

/*
 * Writes files in two ways, both starting with createNew, which only ever makes a new file.
 * writeFileAtomically fills a temporary sibling, flushes and closes it, then renames it over the
 * target, so that the target's name never shows half-written content. NewFile writes straight to
 * its final name and leaves the file there even if a write fails. The first reports failure by
 * exception; NewFile throws only on creation and afterwards returns false and keeps the reason in
 * error_.
 */
#include <windows.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/file_io.h"
#include "platform/sibling_file.h"
#include "platform/win32/user_security.h"
#include "platform/win32/wide_text.h"

namespace tillsetup::platform {
namespace {

using win32::errorText;

// Takes the error code as a value, so callers read GetLastError() before the message is built,
// which could change it.
[[noreturn]] void fail(const char* what, const std::filesystem::path& file, DWORD error) {
    throw std::runtime_error(std::string(what) + " " + file.string() + ": " + errorText(error));
}

// CREATE_NEW fails on any existing name, a link's included, so nothing planted is followed.
// `security`: the new file's access list; null: its folder's.
HANDLE createNew(const std::filesystem::path& file, SECURITY_ATTRIBUTES* security = nullptr) {
    return CreateFileW(file.c_str(), GENERIC_WRITE, 0, security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// True when group and others have no bit at all: 0600 passes, 0640 does not.
bool ownerOnly(std::filesystem::perms permissions) {
    using std::filesystem::perms;
    return (permissions & (perms::group_all | perms::others_all)) == perms::none;
}

// Writes all bytes; GetLastError() tells why when it fails.
bool writeAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count, so longer content goes out in several chunks.
        const auto chunk = static_cast<DWORD>(
            std::min<std::size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
            return false;
        }
        // Advances by what was really written, so a partial write continues with the rest.
        bytes.remove_prefix(written);
    }
    return true;
}

HANDLE toHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Closes the handle and removes the temporary file unless it was moved into place.
class TemporaryFile {
public:
    TemporaryFile(const std::filesystem::path& file, SECURITY_ATTRIBUTES* security) {
        // The callback returns false only when the name is taken and throws on any other error. A
        // successful call leaves the open handle in handle_.
        path_ = createSiblingFile(file, [&](const std::filesystem::path& name) {
            handle_ = createNew(name, security);
            const DWORD error = GetLastError();
            if (handle_ == INVALID_HANDLE_VALUE && error != ERROR_FILE_EXISTS &&
                error != ERROR_ALREADY_EXISTS) {
                fail("Cannot write", file, error);
            }
            return handle_ != INVALID_HANDLE_VALUE;
        });
    }
    ~TemporaryFile() {
        // Closed before deletion, because the file was opened without sharing and could not be
        // deleted while the handle is open.
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
        if (!moved_) {
            DeleteFileW(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] HANDLE handle() const { return handle_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Closes the handle; GetLastError() tells why when it fails.
    bool close() { return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }
    void markMoved() { moved_ = true; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::filesystem::path path_;
    bool moved_ = false;
};

}  // namespace

void writeFileAtomically(const std::filesystem::path& file, const std::string& content,
                         std::filesystem::perms permissions) {
    // The rename keeps the temporary file's access list, so an owner-only file is never
    // readable by others, not even for a moment.
    std::optional<win32::OwnerOnlyDescriptor> privateAccess;
    if (ownerOnly(permissions)) {
        privateAccess.emplace();
    }
    TemporaryFile temp(file, privateAccess ? privateAccess->attributes() : nullptr);
    // The order matters: flushing puts the content on disk before the rename makes it visible, and
    // the handle must be closed because its lack of sharing would block the rename.
    if (!writeAll(temp.handle(), content) || !FlushFileBuffers(temp.handle()) || !temp.close()) {
        fail("Cannot write", file, GetLastError());
    }
    if (!MoveFileExW(temp.path().c_str(), file.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        fail("Cannot replace", file, GetLastError());
    }
    // From here the temporary name no longer exists, so the destructor must not delete it. Each
    // failure above leaves the flag unset and the temporary file is removed.
    temp.markMoved();
}

NewFile::NewFile(const std::filesystem::path& file) {
    const HANDLE handle = createNew(file);
    if (handle == INVALID_HANDLE_VALUE) {
        fail("Cannot create", file, GetLastError());
    }
    // Kept as an integer; -1 is the value of INVALID_HANDLE_VALUE and means closed.
    handle_ = reinterpret_cast<std::intptr_t>(handle);
}

NewFile::~NewFile() {
    (void)close();
}

bool NewFile::write(std::string_view bytes) noexcept {
    if (writeAll(toHandle(handle_), bytes)) {
        return true;
    }
    error_ = errorText(GetLastError());
    return false;
}

bool NewFile::close() noexcept {
    // The handle is given up before closing, so a second call, such as the destructor's after an
    // explicit close, does nothing and returns true.
    const HANDLE handle = toHandle(std::exchange(handle_, -1));
    if (handle == INVALID_HANDLE_VALUE || CloseHandle(handle)) {
        return true;
    }
    error_ = errorText(GetLastError());
    return false;
}

}  // namespace tillsetup::platform

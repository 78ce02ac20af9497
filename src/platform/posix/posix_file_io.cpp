/*
 * Writes files in two ways. One replaces a file in a single step: the content goes to a new
 * sibling file, is flushed to disk and is then renamed over the target, so a reader sees the old
 * content or the new. The other creates a file that must not exist yet and takes bytes in pieces,
 * reporting write and close failures by return value and stored text.
 */
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/file_io.h"
#include "platform/posix/descriptor_io.h"
#include "platform/sibling_file.h"

namespace tillsetup::platform {
namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& file, int err) {
    throw std::runtime_error(std::string(what) + " " + file.string() + ": " + std::strerror(err));
}

// O_EXCL makes the open fail when the name exists, even as a dangling link.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// Closes the handle and removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& file) {
        path_ = createSiblingFile(file, [&](const std::filesystem::path& name) {
            fd_ = ::open(name.c_str(), kNewFileFlags, 0600);
            // A taken name is the one failure handed back as false; others throw at once and name
            // the final file.
            if (fd_ < 0 && errno != EEXIST) {
                fail("Cannot write", file, errno);
            }
            return fd_ >= 0;
        });
    }
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Closes the handle; errno tells why when it fails.
    bool close() {
        // fd_ is cleared first, so the destructor does not close the same number again.
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }
    void markRenamed() { renamed_ = true; }

private:
    int fd_ = -1;
    std::filesystem::path path_;
    bool renamed_ = false;
};

}  // namespace

void writeFileAtomically(const std::filesystem::path& file, const std::string& content,
                         std::filesystem::perms permissions) {
    // A throw from here on runs the destructor, which unlinks the temporary file and leaves the
    // target as it was.
    TemporaryFile temp(file);
    // Set on the handle, so the umask does not decide and nobody can swap the file in between.
    if (::fchmod(temp.fd(), static_cast<mode_t>(permissions)) != 0 ||
        !posix::writeAll(temp.fd(), content.data(), content.size())) {
        fail("Cannot write", file, errno);
    }
    // The data must be on disk before the rename, or a crash could leave the final name with
    // incomplete content.
    if (::fsync(temp.fd()) != 0 || !temp.close()) {
        fail("Cannot write", file, errno);
    }
    if (::rename(temp.path().c_str(), file.c_str()) != 0) {
        fail("Cannot replace", file, errno);
    }
    temp.markRenamed();
}

NewFile::NewFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), kNewFileFlags, 0644);
    if (fd < 0) {
        fail("Cannot create", file, errno);
    }
    handle_ = fd;
}

NewFile::~NewFile() {
    (void)close();
}

bool NewFile::write(std::string_view bytes) noexcept {
    if (posix::writeAll(static_cast<int>(handle_), bytes.data(), bytes.size())) {
        return true;
    }
    error_ = std::strerror(errno);
    return false;
}

bool NewFile::close() noexcept {
    // With handle_ now -1, the destructor's call after an explicit close returns true and does
    // nothing.
    const auto fd = static_cast<int>(std::exchange(handle_, -1));
    if (fd < 0 || ::close(fd) == 0) {
        return true;
    }
    error_ = std::strerror(errno);
    return false;
}

}  // namespace tillsetup::platform

#include "platform/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace tillsetup::platform {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& file, int err) {
    throw std::runtime_error(std::string(what) + " " + file.string() + ": " + std::strerror(err));
}

// Opens a new temporary file beside `file` under a random name that nobody could have planted
// in advance: created exclusively, never through a link.
std::pair<int, std::filesystem::path> openTemporary(const std::filesystem::path& file) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x%08x", random(), random());
        std::filesystem::path temp = file.string() + suffix;
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            return {fd, std::move(temp)};
        }
        if (errno != EEXIST) {
            fail("Cannot write", file, errno);
        }
    }
    fail("Cannot write", file, EEXIST);
}

// Closes the handle and removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& file) {
        std::tie(fd_, path_) = openTemporary(file);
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
    TemporaryFile temp(file);
    // Set on the handle, so the umask does not decide and nobody can swap the file in between.
    if (::fchmod(temp.fd(), static_cast<mode_t>(permissions)) != 0) {
        fail("Cannot write", file, errno);
    }
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(temp.fd(), content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("Cannot write", file, errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(temp.fd()) != 0 || !temp.close()) {
        fail("Cannot write", file, errno);
    }
    if (::rename(temp.path().c_str(), file.c_str()) != 0) {
        fail("Cannot replace", file, errno);
    }
    temp.markRenamed();
}

}  // namespace tillsetup::platform

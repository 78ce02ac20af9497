/*
 * Lists, classifies, copies and removes single entries by host path, without following a link at
 * the final name. Paths go through named() before they reach the system, since a trailing slash
 * would undo that. Failures of system calls come back as text, as false or as the kind Missing,
 * and a refused link has a fixed text of its own.
 */
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/folder_entries.h"
#include "platform/posix/descriptor_io.h"

namespace tillsetup::platform {
namespace {

EntryKind kindOf(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) {
        return EntryKind::Link;
    }
    if (S_ISDIR(st.st_mode)) {
        return EntryKind::Folder;
    }
    return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::Other;
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

// The path without a final "/", which would make the system follow a link at the name.
std::filesystem::path named(const std::filesystem::path& hostPath) {
    std::string text = hostPath.string();
    // "/a//" becomes "/a", while "/" alone keeps its slash.
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// Why `hostPath` could not be opened, from the errno of the failed open.
std::string openError(const std::filesystem::path& hostPath) {
    // Saved first, because the lstat inside entryKind may overwrite errno.
    const int error = errno;
    // O_NOFOLLOW reports a link at the name as ELOOP (with O_DIRECTORY, as ENOTDIR).
    if (error == ELOOP || entryKind(hostPath) == EntryKind::Link) {
        return kLinkRefused;
    }
    return std::strerror(error);
}

}  // namespace

EntryKind entryKind(const std::filesystem::path& hostPath) {
    struct stat st {};
    return ::lstat(named(hostPath).c_str(), &st) == 0 ? kindOf(st) : EntryKind::Missing;
}

std::vector<FolderEntry> folderEntries(const std::filesystem::path& hostPath, std::string& error) {
    std::vector<FolderEntry> entries;
    const int fd = ::open(named(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = openError(hostPath);
        return entries;
    }
    // On success the stream owns fd and closedir closes it; until then fstatat can use it too. On
    // failure it is still ours to close.
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        error = std::strerror(errno);
        ::close(fd);
        return entries;
    }
    // readdir returns null both at the end and on an error. Only an errno set to 0 before each
    // call tells the two apart, as the calls in the loop may change it.
    errno = 0;
    while (const dirent* item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name != "." && name != "..") {
            // An entry that vanishes before fstatat stays in the list as Missing with size 0.
            FolderEntry entry{name, EntryKind::Missing, 0};
            struct stat st {};
            if (::fstatat(fd, item->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                entry.kind = kindOf(st);
                entry.size =
                    entry.kind == EntryKind::File ? static_cast<std::uint64_t>(st.st_size) : 0;
            }
            entries.push_back(std::move(entry));
        }
        errno = 0;
    }
    // The entries read before the error are still returned, so the caller must look at error too;
    // on success it is left untouched.
    if (errno != 0) {
        error = std::strerror(errno);
    }
    ::closedir(dir);
    return entries;
}

std::string copyFileEntry(const std::filesystem::path& from, const std::filesystem::path& to) {
    const Descriptor source(::open(named(from).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (source.get() < 0 || ::fstat(source.get(), &st) != 0) {
        return openError(from);
    }
    // Asked of the open descriptor, so the answer holds for the very file that is read below.
    if (!S_ISREG(st.st_mode)) {
        return "not a file";
    }
    // The mode counts only when the file is created, less the umask; an existing target keeps its
    // own.
    const Descriptor target(::open(named(to).c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                                   st.st_mode & 0777));
    if (target.get() < 0) {
        return openError(to);
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || !posix::writeAll(target.get(), buffer, static_cast<std::size_t>(got))) {
            return std::strerror(errno);
        }
        // A read of 0 bytes is the end of the file, and the empty text means success.
        if (got == 0) {
            return {};
        }
    }
}

bool removeFileEntry(const std::filesystem::path& hostPath) {
    return ::unlink(named(hostPath).c_str()) == 0;
}

bool removeEmptyFolder(const std::filesystem::path& hostPath) {
    // rmdir refuses a folder that still has entries, so nothing is removed recursively.
    return entryKind(hostPath) == EntryKind::Folder && ::rmdir(named(hostPath).c_str()) == 0;
}

}  // namespace tillsetup::platform

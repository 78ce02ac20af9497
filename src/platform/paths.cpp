/*
 * Answers questions about Windows paths by having toHost place them and then testing the host
 * entry, and shapes folder strings by plain text work that never touches the disk.
 */
#include "platform/paths.h"

#include "platform/errors.h"

namespace tillsetup::platform {
namespace {

// Whether the Windows path is placed on an existing entry of the kind `is` tests.
template <typename Test>
bool hostEntryIs(const Paths& paths, std::string_view windowsPath, Test is) {
    // Two kinds of failure end as false: toHost throws PathError, while the file system reports
    // through ec instead of throwing.
    try {
        std::error_code ec;
        return is(paths.toHost(windowsPath), ec);
    } catch (const PathError&) {
        return false;
    }
}

}  // namespace

std::string withFinalBackslash(std::string path) {
    // The empty test must come first, since back() on an empty string is undefined.
    if (path.empty() || path.back() != '\\') {
        path += '\\';
    }
    return path;
}

std::string tempFolder(const Folders& folders) {
    std::string dir = folders.tempDir();
    // GetTempPath writes into a buffer of 260 characters.
    constexpr std::size_t kMaxPath = 260;
    // The buffer's 260 characters include the closing NUL, so at most 259 remain: a length of 259
    // is kept, 260 is cut to 259.
    if (dir.size() >= kMaxPath) {
        dir.resize(kMaxPath - 1);
    }
    return dir;
}

bool Paths::isFile(std::string_view windowsPath) const {
    return hostEntryIs(*this, windowsPath,
                       [](const std::filesystem::path& host, std::error_code& ec) {
                           return std::filesystem::is_regular_file(host, ec);
                       });
}

bool Paths::isFolder(std::string_view windowsPath) const {
    return hostEntryIs(*this, windowsPath,
                       [](const std::filesystem::path& host, std::error_code& ec) {
                           return std::filesystem::is_directory(host, ec);
                       });
}

}  // namespace tillsetup::platform

/*
 * Stores and reads shell links as files on the image. Both directions resolve the link name
 * through hostPath; saving then encodes the link and replaces the file, and loading reads the
 * bytes and decodes them.
 */
#include "platform/posix/image_shell_links.h"

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/posix/shell_link_format.h"

namespace tillsetup::platform::posix {

std::filesystem::path ImageShellLinks::hostPath(const std::string& linkFile) const {
    std::string windowsPath = linkFile;
    // A single leading slash becomes a backslash so that toHost gets a Windows path: "/Temp/a.lnk"
    // turns into "\Temp/a.lnk". A name starting with "//" is passed on as it is.
    if (!windowsPath.empty() && windowsPath.front() == '/' &&
        (windowsPath.size() < 2 || windowsPath[1] != '/')) {
        windowsPath.front() = '\\';
    }
    try {
        return image_.toHost(windowsPath);
    } catch (const PathError& e) {
        throw ShellLinkError(e.what());
    }
}

void ImageShellLinks::save(const std::string& linkFile, const ShellLink& link) {
    const std::filesystem::path host = hostPath(linkFile);
    std::error_code ec;
    if (!std::filesystem::is_directory(host.parent_path(), ec)) {
        throw ShellLinkError("Cannot save " + linkFile + ": the folder does not exist");
    }
    try {
        // Encoding happens inside the try as well, so its runtime errors also name the link file.
        writeFileAtomically(host, encodeShellLink(link));
    } catch (const std::runtime_error& e) {
        throw ShellLinkError("Cannot save " + linkFile + ": " + e.what());
    }
}

ShellLink ImageShellLinks::load(const std::string& linkFile) const {
    const auto bytes = readWholeFile(hostPath(linkFile));
    if (!bytes) {
        throw ShellLinkError("Cannot read the shell link " + linkFile);
    }
    return decodeShellLink(*bytes);
}

}  // namespace tillsetup::platform::posix

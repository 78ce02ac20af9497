#include "firebird/provision_firebird.h"

#include <filesystem>

#include "platform/errors.h"
#include "transfer/unzip_archive.h"

namespace tillsetup {
namespace {

bool fileExists(platform::Platform& os, const std::string& windowsPath) {
    try {
        std::error_code ec;
        return std::filesystem::is_regular_file(os.paths().toHost(windowsPath), ec);
    } catch (const platform::PathError&) {
        return false;
    }
}

}  // namespace

void ProvisionFirebird(FirebirdRuntime& rt, FtpDownloads& downloads, const std::string& WorkFolder,
                       const TfTP& ftpInfo, const std::string& oldRoot) {
    // The station's file names are case-insensitive: "firebird25.zip" is "FireBird25.zip".
    if (!fileExists(rt.os, WorkFolder + "firebird25.zip")) {
        downloads.getftp_progress_file("firebird25", WorkFolder, ftpInfo, "FireBird25.zip", false);
    }
    if (!fileExists(rt.os, WorkFolder + "7za.exe")) {
        downloads.getftp_progress_file("zip", WorkFolder, ftpInfo, "7za.exe", false);
    }
    if (UnzipArchive(rt.os, rt.view, rt.settings, "Firebird25.zip", WorkFolder, WorkFolder)) {
        InstallFirebird(rt, WorkFolder + "firebird25", oldRoot);
    }
}

}  // namespace tillsetup

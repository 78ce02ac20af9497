#include "firebird/provision_firebird.h"

#include "transfer/trusted_program.h"
#include "transfer/unzip_archive.h"

namespace tillsetup {

std::string ProvisionFirebird(FirebirdRuntime& rt, FtpDownloads& downloads,
                              const std::string& WorkFolder, const TfTP& ftpInfo,
                              const std::string& oldRoot) {
    // The station's file names are case-insensitive: "firebird25.zip" is "FireBird25.zip".
    if (!rt.os.paths().isFile(WorkFolder + "firebird25.zip")) {
        downloads.getftp_progress_file("firebird25", WorkFolder, ftpInfo, "FireBird25.zip", false);
    }
    if (!rt.os.paths().isFile(WorkFolder + "7za.exe")) {
        downloads.getftp_progress_file("zip", WorkFolder, ftpInfo, "7za.exe", false);
    }
    // The package brings the server and the client library that the wizard loads into itself:
    // an untrusted one is not even unpacked.
    const std::string package = WorkFolder + "FireBird25.zip";
    std::string notUnpacked;
    if (checkTrusted(rt.os.paths(), rt.settings, rt.view, package)) {
        const UnzipOutcome unzipped =
            UnzipArchive(rt.os, rt.view, rt.settings, "Firebird25.zip", WorkFolder, WorkFolder);
        notUnpacked =
            unzipped ? std::string() : package + " could not be unpacked: " + unzipped.why;
    } else {
        notUnpacked = trustRefusal(rt.os.paths(), rt.settings, package);
        if (notUnpacked.empty()) {
            notUnpacked = package + " is missing";
        }
    }
    // A failed extraction still runs the installation: without a package folder it only starts
    // a guardian that is installed but stopped.
    InstallFirebird(rt, WorkFolder + "firebird25", oldRoot);
    return notUnpacked;
}

}  // namespace tillsetup

#include "firebird/provision_firebird.h"

#include "transfer/trusted_program.h"
#include "transfer/unzip_archive.h"

namespace tillsetup {

std::string provisionFirebird(FirebirdRuntime& runtime, FtpDownloads& downloads,
                              const std::string& workFolder, const FtpLogin& login,
                              const std::string& oldRoot) {
    // The station's file names are case-insensitive: "firebird25.zip" is "FireBird25.zip".
    if (!runtime.os.paths().isFile(workFolder + "firebird25.zip")) {
        downloads.downloadFile("firebird25", workFolder, login, "FireBird25.zip", false);
    }
    if (!runtime.os.paths().isFile(workFolder + "7za.exe")) {
        downloads.downloadFile("zip", workFolder, login, "7za.exe", false);
    }
    // The package brings the server and the client library that the wizard loads into itself:
    // an untrusted one is not even unpacked.
    const std::string package = workFolder + "FireBird25.zip";
    std::string notUnpacked;
    if (checkTrusted(runtime.os.paths(), runtime.settings, runtime.view, package)) {
        const UnzipOutcome unzipped = unzipArchive(runtime.os, runtime.view, runtime.settings,
                                                   "Firebird25.zip", workFolder, workFolder);
        notUnpacked =
            unzipped ? std::string() : package + " could not be unpacked: " + unzipped.why;
    } else {
        notUnpacked = trustRefusal(runtime.os.paths(), runtime.settings, package);
        if (notUnpacked.empty()) {
            notUnpacked = package + " is missing";
        }
    }
    // A failed extraction still runs the installation: without a package folder it only starts
    // a guardian that is installed but stopped.
    installFirebird(runtime, workFolder + "firebird25", oldRoot);
    return notUnpacked;
}

}  // namespace tillsetup

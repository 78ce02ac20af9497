#include "firebird/provision_firebird.h"

#include "transfer/helpers.h"
#include "transfer/trusted_program.h"
#include "transfer/unzip_archive.h"

namespace tillsetup {

std::string provisionFirebird(FirebirdRuntime& runtime, FtpDownloads& downloads,
                              const std::string& workFolder, const FtpSettings& ftpSettings,
                              const std::string& oldRoot) {
    // The station's file names are case-insensitive: "firebird25.zip" is "FireBird25.zip".
    if (!runtime.os.paths().isFile(workFolder + "firebird25.zip")) {
        runtime.tell(
            downloads.downloadFile("firebird25", workFolder, ftpSettings, "FireBird25.zip", false)
                .failures);
    }
    if (!runtime.os.paths().isFile(workFolder + "7za.exe")) {
        runtime.tell(
            downloads.downloadFile("zip", workFolder, ftpSettings, "7za.exe", false).failures);
    }
    // The package brings the server and the client library that the wizard loads into itself:
    // an untrusted one is not even unpacked.
    const std::string package = workFolder + "FireBird25.zip";
    std::string notUnpacked;
    if (const TrustCheck trusted = checkTrusted(runtime.os.paths(), runtime.settings, package);
        trusted) {
        runtime.view.setClipboardText(withFinalBackslash(workFolder));
        const UnzipOutcome unzipped = unzipArchive(runtime.os, runtime.view, runtime.settings,
                                                   "Firebird25.zip", workFolder, workFolder);
        runtime.tell(unzipped.extractorRefusal);
        notUnpacked =
            unzipped ? std::string() : package + " could not be unpacked: " + unzipped.why;
    } else {
        runtime.tell(trusted.refusal);
        notUnpacked = trusted.refusal.empty() ? package + " is missing" : trusted.refusal;
    }
    // A failed extraction still runs the installation: without a package folder it only starts
    // a guardian that is installed but stopped.
    installFirebird(runtime, workFolder + "firebird25", oldRoot);
    return notUnpacked;
}

}  // namespace tillsetup

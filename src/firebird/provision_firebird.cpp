#include "firebird/provision_firebird.h"

#include "platform/paths.h"
#include "transfer/trusted_program.h"
#include "transfer/unzip_archive.h"

namespace tillsetup {

std::string provisionFirebird(FirebirdRuntime& runtime, FtpDownloads& downloads,
                              const std::string& workFolder, const FtpLogin& login,
                              const std::string& oldRoot) {
    // Only a trusted copy is kept: what a cut transfer left under the name is fetched again.
    // The station's file names are case-insensitive: "firebird25.zip" is "FireBird25.zip".
    const auto fetchUnlessTrusted = [&](const std::string& serverFolder, const std::string& name) {
        const std::string local = workFolder + name;
        if (!runtime.os.paths().isFile(local) ||
            !checkTrusted(runtime.os.paths(), runtime.settings, local)) {
            runtime.tell(
                downloads.downloadFile(serverFolder, workFolder, login, name, false).failures);
        }
    };
    fetchUnlessTrusted("firebird25", "FireBird25.zip");
    fetchUnlessTrusted("zip", "7za.exe");
    // The package brings the server and the client library that the wizard loads into itself:
    // an untrusted one is not even unpacked.
    const std::string package = workFolder + "FireBird25.zip";
    std::string notUnpacked;
    if (const TrustCheck trusted = checkTrusted(runtime.os.paths(), runtime.settings, package);
        trusted) {
        runtime.view.setClipboardText(platform::withFinalBackslash(workFolder));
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

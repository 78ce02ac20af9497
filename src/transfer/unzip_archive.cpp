#include "transfer/unzip_archive.h"

#include <string>
#include <utility>

#include "platform/command_line.h"
#include "transfer/helpers.h"
#include "transfer/trusted_program.h"

namespace tillsetup {
namespace {

// 7-Zip's documented exit codes.
const char* exitCodeMeaning(int code) {
    switch (code) {
        case 1:
            return "a warning, e.g. some files could not be written";
        case 2:
            return "a fatal error, e.g. a wrong password or a damaged archive";
        case 7:
            return "a command line error";
        case 8:
            return "not enough memory";
        case 255:
            return "stopped by the user";
        default:
            return "an exit code 7-Zip does not document";
    }
}

}  // namespace

std::string unzipParameters(const std::string& archivePath, const std::string& outFolder) {
    return "x \"" + platform::quotedArgumentBody(archivePath) + "\" -tzip -r -y -o\"" +
           platform::quotedArgumentBody(outFolder) + "\"";
}

std::string extractorFailure(const platform::RunOutcome& run) {
    if (!run.started) {
        return "7-Zip could not be started";
    }
    if (!run.finished) {
        return "7-Zip was still running when the wait for it was given up";
    }
    if (run.exitCode == 0) {
        return {};
    }
    return "7-Zip ended with exit code " + std::to_string(run.exitCode) + " (" +
           exitCodeMeaning(run.exitCode) + ")";
}

UnzipOutcome unzipArchive(platform::Platform& os, View& view, const Settings& settings,
                          const std::string& archive, const std::string& folder,
                          const std::string& outFolder) {
    const std::string base = withFinalBackslash(folder);
    view.setClipboardText(base);
    if (!os.paths().isFolder(folder)) {
        return {false, "the folder " + base + " is missing"};
    }
    if (!os.paths().isFile(base + archive)) {
        return {false, "it is not in " + base};
    }
    const std::string extractor = base + "7za.exe";
    if (!os.paths().isFile(extractor)) {
        return {false, "the extractor " + extractor + " is missing"};
    }
    if (!checkTrusted(os.paths(), settings, view, extractor)) {
        return {false, "the extractor " + extractor + " is not one of the TrustedDigests"};
    }
    // On the command line the password would be readable by every user of the machine.
    platform::ProgramRequest request{extractor, unzipParameters(base + archive, outFolder), "",
                                     settings.ArchivePassword + "\n"};
    // A stop ends the extraction with the wizard, rather than leaving it to write on.
    request.endedWhenAbandoned = true;
    const platform::RunOutcome run = runForOutcome(os, view, request);
    std::string why = extractorFailure(run);
    return {why.empty(), std::move(why)};
}

}  // namespace tillsetup

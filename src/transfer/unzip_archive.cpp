#include "transfer/unzip_archive.h"

#include "platform/command_line.h"
#include "transfer/helpers.h"
#include "transfer/trusted_program.h"

namespace tillsetup {

std::string unzipParameters(const std::string& archivePath, const std::string& password,
                            const std::string& outFolder) {
    return "x \"" + platform::quotedArgumentBody(archivePath) + "\" -tzip -r -y " +
           platform::windowsArgument("-p" + password) + " -o\"" +
           platform::quotedArgumentBody(outFolder) + "\"";
}

bool UnzipArchive(platform::Platform& os, View& view, const Settings& settings,
                  const std::string& archive, const std::string& folder,
                  const std::string& outFolder) {
    const std::string base = AddBackslash(folder);
    view.setClipboardText(base);
    if (!os.paths().isFile(base + archive) || !os.paths().isFolder(folder)) {
        return false;
    }
    const std::string parameters =
        unzipParameters(base + archive, settings.ArchivePassword, outFolder);
    const std::string extractor = base + "7za.exe";
    if (!isTrustedFile(os.paths(), settings, extractor)) {
        return false;
    }
    const platform::RunOutcome outcome = RunProgram(os, view, extractor, parameters, "");
    return outcome.started && outcome.finished && outcome.exitCode == 0;
}

}  // namespace tillsetup

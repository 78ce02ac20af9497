#include "transfer/unzip_archive.h"

#include "platform/command_line.h"
#include "transfer/helpers.h"
#include "transfer/trusted_program.h"

namespace tillsetup {

std::string unzipParameters(const std::string& archivePath, const std::string& outFolder) {
    return "x \"" + platform::quotedArgumentBody(archivePath) + "\" -tzip -r -y -o\"" +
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
    const std::string extractor = base + "7za.exe";
    if (!checkTrusted(os.paths(), settings, view, extractor)) {
        return false;
    }
    // On the command line the password would be readable by every user of the machine.
    const platform::RunOutcome outcome =
        RunProgram(os, view, extractor, unzipParameters(base + archive, outFolder), "",
                   settings.ArchivePassword + "\n");
    return outcome.started && outcome.finished && outcome.exitCode == 0;
}

}  // namespace tillsetup

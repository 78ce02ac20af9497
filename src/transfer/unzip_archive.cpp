#include "transfer/unzip_archive.h"

#include <filesystem>

#include "platform/command_line.h"
#include "platform/errors.h"
#include "transfer/helpers.h"
#include "transfer/sha256.h"

namespace tillsetup {
namespace {

bool isFile(const platform::Paths& paths, const std::string& windowsPath) {
    try {
        std::error_code ec;
        return std::filesystem::is_regular_file(paths.toHost(windowsPath), ec);
    } catch (const platform::PathError&) {
        return false;
    }
}

bool isFolder(const platform::Paths& paths, const std::string& windowsPath) {
    try {
        std::error_code ec;
        return std::filesystem::is_directory(paths.toHost(windowsPath), ec);
    } catch (const platform::PathError&) {
        return false;
    }
}

bool isTrustedProgram(const platform::Paths& paths, const Settings& settings,
                      const std::string& program) {
    try {
        const auto digest = sha256File(paths.toHost(program));
        return digest && settings.isTrusted(*digest);
    } catch (const platform::PathError&) {
        return false;
    }
}

}  // namespace

std::string unzipParameters(const std::string& archivePath, const std::string& password,
                            const std::string& outFolder) {
    return "x \"" + platform::quotedArgumentBody(archivePath) + "\" -tzip -r -y " +
           platform::windowsArgument("-p" + password) + " -o\"" +
           platform::quotedArgumentBody(outFolder) + "\"";
}

bool UnzipArchive(platform::Platform& os, View& view, const Settings& settings,
                  const std::string& archive, const std::string& folder,
                  const std::string& outFolder) {
    const std::string F = AddBackslash(folder);
    view.setClipboardText(F);
    if (!isFile(os.paths(), F + archive) || !isFolder(os.paths(), folder)) {
        return false;
    }
    const std::string parameters =
        unzipParameters(F + archive, settings.ArchivePassword, outFolder);
    const std::string extractor = F + "7za.exe";
    if (!isTrustedProgram(os.paths(), settings, extractor)) {
        return false;
    }
    const platform::RunOutcome outcome = RunProgram(os, view, extractor, parameters, "");
    return outcome.started && outcome.finished && outcome.exitCode == 0;
}

}  // namespace tillsetup

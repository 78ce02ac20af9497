/*
 * Unpacks a password-protected zip by running 7za.exe twice: once to list it and, if the listed
 * size fits, once to extract it. unzipArchive first checks the folder, the archive, the way to the
 * output folder and the extractor's digest, and returns at the first failure, so 7-Zip is not run
 * before those pass. The listing goes through a file that takeListing reads and deletes; its total
 * from listedUnpackedSize is then held against UnpackLimits. Both runs get the password on
 * standard input and use extractorFailure to turn their outcome into a text, where empty means
 * success.
 */
#include "transfer/unzip_archive.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "core/run_waiting.h"
#include "platform/command_line.h"
#include "platform/link_on_the_way.h"
#include "platform/paths.h"
#include "transfer/trusted_program.h"
#include "transfer/unpacked_size.h"

namespace tillsetup {
namespace {

// 7-Zip's documented exit codes.
const char* exitCodeMeaning(int code) {
    // Code 0 does not get here, as extractorFailure returns before it asks for a meaning.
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

// What 7-Zip's listing is written to, in the archive's folder; removed once read.
constexpr const char* kListingFile = "tillsetup-7za-listing.txt";

// The free bytes where `windowsFolder` is or will be made (its nearest existing folder); none
// when the system does not say.
std::optional<std::uintmax_t> freeSpace(const platform::Paths& paths,
                                        const std::string& windowsFolder) {
    try {
        std::filesystem::path host = paths.toHost(windowsFolder);
        std::error_code ec;
        while (!std::filesystem::is_directory(host, ec) && host.has_relative_path()) {
            host = host.parent_path();
        }
        const auto space = std::filesystem::space(host, ec);
        return ec ? std::nullopt : std::optional<std::uintmax_t>(space.available);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Reads and removes the listing 7-Zip wrote; empty when there is none.
std::string takeListing(const platform::Paths& paths, const std::string& listingFile) {
    try {
        const auto host = paths.toHost(listingFile);
        std::ifstream in(host, std::ios::binary);
        std::ostringstream text;
        // A file that is empty or could not be opened only sets the fail bit of text, so the
        // result is an empty string.
        text << in.rdbuf();
        // Windows does not delete a file this stream still holds open, so it is closed first. A
        // failed removal is ignored.
        in.close();
        std::error_code ec;
        std::filesystem::remove(host, ec);
        return text.str();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

std::string listingParameters(const std::string& archivePath) {
    return "l -slt -tzip \"" + platform::quotedArgumentBody(archivePath) + "\"";
}

std::string UnpackLimits::refusal(std::uint64_t unpacked) const {
    const std::string size = std::to_string(unpacked) + " bytes";
    // A size equal to a limit fits. With 1000 bytes allowed and 800 free for a folder, 800 passes
    // both checks and 900 only this one.
    if (unpacked > maxUnpacked) {
        return "it would unpack to " + size + ", more than the " + std::to_string(maxUnpacked) +
               " bytes MaxUnpackedSize allows";
    }
    for (const auto& [folder, available] : freeSpaces) {
        if (unpacked > available) {
            return "it would unpack to " + size + ", more than the " + std::to_string(available) +
                   " bytes free for " + folder;
        }
    }
    return {};
}

std::string unzipParameters(const std::string& archivePath, const std::string& outFolder) {
    return "x \"" + platform::quotedArgumentBody(archivePath) + "\" -tzip -r -y -o\"" +
           platform::quotedArgumentBody(outFolder) + "\"";
}

std::string extractorFailure(const platform::RunOutcome& run) {
    if (!run.started) {
        return "7-Zip could not be started";
    }
    // The exit code means something only for a run that has finished, so it is looked at last.
    if (!run.finished) {
        return "7-Zip was still running when the wait for it was given up";
    }
    // Other codes count as failures, 1 included, though 7-Zip calls that a warning.
    if (run.exitCode == 0) {
        return {};
    }
    return "7-Zip ended with exit code " + std::to_string(run.exitCode) + " (" +
           exitCodeMeaning(run.exitCode) + ")";
}

UnzipOutcome unzipArchive(platform::Platform& os, WorkProgress& work, const Settings& settings,
                          const std::string& archive, const std::string& folder,
                          const std::string& outFolder, const std::string& thenInto) {
    const std::string base = platform::withFinalBackslash(folder);
    if (!os.paths().isFolder(folder)) {
        return {false, "the folder " + base + " is missing"};
    }
    if (!os.paths().isFile(base + archive)) {
        return {false, "it is not in " + base};
    }
    if (const std::string link = platform::linkOnTheWay(os.paths(), outFolder); !link.empty()) {
        return {false, "the folder " + outFolder + " is " + platform::reachedThroughLink(link)};
    }
    const std::string extractor = base + "7za.exe";
    if (!os.paths().isFile(extractor)) {
        return {false, "the extractor " + extractor + " is missing"};
    }
    // Comes before the first run, as both runs start this file. This is the one return that fills
    // extractorRefusal.
    if (TrustCheck trusted = checkTrusted(os.paths(), settings, extractor); !trusted) {
        return {false, "the extractor " + extractor + " is not one of the TrustedDigests",
                std::move(trusted.refusal)};
    }
    // On the command line the password would be readable by every user of the machine.
    const std::string password = settings.ArchivePassword + "\n";
    // A small archive may unpack to far more than the disk holds: its listing is checked first.
    const std::string listingFile = base + kListingFile;
    platform::ProgramRequest listRequest{extractor, listingParameters(base + archive), "",
                                         password};
    listRequest.outputFile = listingFile;
    // A stop ends 7-Zip with the wizard, rather than leaving it to write on.
    listRequest.endedWhenAbandoned = true;
    const platform::RunOutcome listed = runForOutcome(os.processes(), work, listRequest);
    // Taken before the outcome is looked at, so that the listing file is removed after a failed
    // listing too.
    const std::string listing = takeListing(os.paths(), listingFile);
    if (std::string why = extractorFailure(listed); !why.empty()) {
        return {false, std::move(why)};  // what 7-Zip found wrong with it, as an extraction says
    }
    const std::optional<std::uint64_t> unpacked = listedUnpackedSize(listing);
    if (!unpacked) {
        return {false, "7-Zip listed no entries of it"};
    }
    UnpackLimits limits{settings.MaxUnpackedSize, {}};
    for (const std::string& where : {outFolder, thenInto}) {
        if (!where.empty()) {
            // A folder whose free space is unknown adds no limit; MaxUnpackedSize still applies.
            if (const auto available = freeSpace(os.paths(), where)) {
                limits.freeSpaces.emplace_back(where, *available);
            }
        }
    }
    if (std::string why = limits.refusal(*unpacked); !why.empty()) {
        return {false, std::move(why)};
    }
    platform::ProgramRequest request{extractor, unzipParameters(base + archive, outFolder), "",
                                     password};
    request.endedWhenAbandoned = true;
    const platform::RunOutcome run = runForOutcome(os.processes(), work, request);
    std::string why = extractorFailure(run);
    // Braces evaluate from left to right, so why.empty() is read before why is moved from.
    return {why.empty(), std::move(why)};
}

}  // namespace tillsetup

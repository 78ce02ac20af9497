/*
 * Carries out installation steps on the station, from creating the work folder through downloads,
 * unpacking and configuration to the shortcuts and the mark that the installation is done. A step
 * returns nothing: it reads the shared parts, leaves its effects behind for later steps and gives
 * its verdict to the StepOutcome it receives. Order matters, because workFolder() stores the path
 * that download() fills and from which unpack() and templates() take their archives. Several steps
 * begin with refusesLinkedFolder() and end at once when it returns true, since the outcome is then
 * already failed.
 */
#include "install/install_steps.h"

#include <filesystem>
#include <stdexcept>

#include "install/database_messages.h"
#include "install/ftp_login.h"
#include "install/install_texts.h"
#include "install/runtime_library.h"
#include "platform/errors.h"
#include "platform/folder_entries.h"
#include "platform/folder_tree.h"
#include "platform/link_on_the_way.h"
#include "platform/paths.h"
#include "platform/text_number.h"
#include "posconfig/default_config.h"
#include "posconfig/shortcuts.h"
#include "posconfig/station_config.h"
#include "posconfig/work_folders.h"
#include "posdb/closure_counters.h"
#include "transfer/unzip_archive.h"

namespace tillsetup {

std::string InstallSteps::posFolder() const {
    return platform::withFinalBackslash(parts_.state.station.PPA_POSPATH);
}

std::string InstallSteps::shortPosFolder() const {
    const std::string& folder = parts_.state.station.PPA_POSPATH;
    std::string shortForm = parts_.os.paths().shortPathName(folder);
    // Without a short form the extraction would land in the working folder.
    return shortForm.empty() ? folder : shortForm;
}

// Each call builds a new object, so a caller that wants lastError() must keep the one it wrote
// with, as configuration() does.
PosConfigFile InstallSteps::config() const {
    return {parts_.os.profile(), parts_.state.configFolder};
}

int InstallSteps::stationNumber() const {
    const std::string& text = parts_.state.station.cp_pos_nr;
    // Two fallbacks disagree only when the text is no number.
    if (platform::intOr(text, 0) != platform::intOr(text, 1)) {
        throw std::runtime_error("The station number '" + text + "' is not a valid integer value");
    }
    // A 0 returned here was really stored as a number: "0" gives 0 under both fallbacks, whereas
    // "abc" gives 0 and 1 and has thrown above.
    return platform::intOr(text, 0);
}

bool InstallSteps::existsInImage(const std::string& windowsPath) const {
    return parts_.os.paths().isFile(windowsPath) || parts_.os.paths().isFolder(windowsPath);
}

bool InstallSteps::refusesLinkedFolder(StepOutcome& outcome) const {
    const std::pair<const char*, const std::string*> folders[] = {
        {"work folder", &parts_.state.workFolder},
        {"POS folder", &parts_.state.station.PPA_POSPATH}};
    // The work folder is checked first and the first link found ends the search, so the outcome
    // names one folder even when both are linked.
    for (const auto& [what, folder] : folders) {
        const std::string link = platform::linkOnTheWay(parts_.os.paths(), *folder);
        if (link.empty()) {
            continue;
        }
        // Both sides get a final backslash so that "C:\POS" and "C:\POS\" count as the same
        // folder; otherwise a folder that is itself the link would be described as reached through
        // one.
        const bool itself =
            platform::withFinalBackslash(link) == platform::withFinalBackslash(*folder);
        outcome.because(std::string("the ") + what + " " + *folder +
                        (itself ? " is a link" : " is reached through the link " + link) +
                        "; nothing is written through a link");
        outcome.failed();
        return true;
    }
    return false;
}

bool InstallSteps::copyFile(const std::string& from, const std::string& to) const {
    // An empty result of the copy means success. Turning a name into its host path can throw, and
    // that counts as a failed copy too, so callers have only the bool to check.
    try {
        // A link at either name is refused, never written through.
        return platform::copyFileEntry(parts_.os.paths().toHost(from), parts_.os.paths().toHost(to))
            .empty();
    } catch (const platform::PathError&) {
        return false;
    }
}

void InstallSteps::start(StepOutcome& outcome) {
    outcome.succeeded();
}

void InstallSteps::workFolder(StepOutcome& outcome) {
    // The path goes into the shared state before the link check because refusesLinkedFolder()
    // reads it from there; checking first would test the previous value.
    parts_.state.workFolder = workFolderPath(parts_.os);
    if (refusesLinkedFolder(outcome)) {
        return;
    }
    if (makeWorkFolder(parts_.state.workFolder, parts_.os)) {
        outcome.succeeded();
    } else if (outcome.why().empty()) {
        outcome.because(
            say(parts_.window, texts::kWorkFolderNotCreated, {parts_.state.workFolder}));
        outcome.failed();
    }
}

UnzipOutcome InstallSteps::unzipFromWorkFolder(const std::string& archive,
                                               const std::string& outFolder,
                                               const std::string& thenInto) {
    parts_.view.setClipboardText(platform::withFinalBackslash(parts_.state.workFolder));
    UnzipOutcome unzipped = unzipArchive(parts_.os, parts_.view, parts_.settings, archive,
                                         parts_.state.workFolder, outFolder, thenInto);
    // Only a refused extractor is shown here. The reason for a failed extraction travels back in
    // the result, and the calling step puts it into its own text.
    if (!unzipped.extractorRefusal.empty()) {
        parts_.view.showMessage(unzipped.extractorRefusal);
    }
    return unzipped;
}

template <class Download>
void InstallSteps::judgeDownload(StepOutcome& outcome, const std::string& what,
                                 Download&& download) {
    // Each download is judged by itself, so an unreachable server fails that download only.
    try {
        // The callable runs inside the try, so anything it throws, including while it builds the
        // FTP login, becomes a failed part instead of ending the step.
        const DownloadOutcome fetched = download();
        // Failed files are shown whichever way the download is judged, so a download can count as
        // succeeded and still have brought up a message.
        if (!fetched.failures.empty()) {
            parts_.view.showMessage(fetched.failures);
        }
        if (fetched) {
            outcome.partSucceeded();
            return;
        }
        outcome.alsoBecause(say(parts_.window, texts::kNotDownloaded, {what}));
    } catch (const std::exception& e) {
        outcome.alsoBecause(say(parts_.window, texts::kNotDownloaded, {what}) + ": " + e.what());
    }
    outcome.partFailed();
}

void InstallSteps::download(StepOutcome& outcome) {
    if (refusesLinkedFolder(outcome)) {
        return;
    }
    const WizardState& state = parts_.state;
    FtpDownloads& ftp = parts_.downloads;
    ftp.keepCompleteFiles(continuing_);
    // The destructor switches keeping off however download() is left, by return or by exception.
    // The FtpDownloads object is shared, so the setting would otherwise outlive this step.
    struct FetchAll {
        FtpDownloads& ftp;
        ~FetchAll() { ftp.keepCompleteFiles(false); }
    } fetchAll{ftp};
    // The three downloads run regardless of each other's result: if the second throws, the third
    // is still tried, and the outcome has received success, failure and its third verdict before
    // endParts() closes them.
    judgeDownload(outcome, say(parts_.window, texts::kFtpFolder, {"zip"}), [&] {
        return ftp.downloadFolder("zip", state.workFolder, ftpLogin(state.ftpSettings));
    });
    judgeDownload(outcome, say(parts_.window, texts::kFtpFolder, {state.station.pv_path}), [&] {
        return ftp.downloadFolder(state.station.pv_path, state.workFolder,
                                  ftpLogin(state.ftpSettings));
    });
    judgeDownload(
        outcome, say(parts_.window, texts::kTemplateArchive, {state.station.pt_filename}), [&] {
            return ftp.downloadFile(state.station.pt_path, state.workFolder,
                                    ftpLogin(state.ftpSettings), state.station.pt_filename, true);
        });
    // Asked once after the last download, so the notes cover files kept by any of the three.
    for (const std::string& name : ftp.takeKept()) {
        outcome.note("kept " + name + ": already complete in the work folder");
    }
    outcome.endParts();
}

void InstallSteps::unpack(StepOutcome& outcome) {
    if (refusesLinkedFolder(outcome)) {
        return;
    }
    const WizardState& state = parts_.state;
    // What an earlier archive left (a hostile one's links and names included) is not mixed into
    // this one's program.
    const std::string unpackFolder = state.workFolder + kUnpackedProgram;
    // Emptying comes before extraction, and a failure ends the step here, so the archive is never
    // unpacked over leftovers.
    if (const auto emptied = platform::removeTree(parts_.os.paths(), unpackFolder); !emptied) {
        outcome.because(
            say(parts_.window, texts::kNotUnpacked,
                {state.station.pv_filename,
                 "the folder " + unpackFolder + " could not be emptied: " + emptied.why()}));
        outcome.failed();
        return;
    }
    // The program is then copied into the POS folder: both must have room for it.
    const UnzipOutcome unzipped =
        unzipFromWorkFolder(state.station.pv_filename, state.workFolder, posFolder());
    if (unzipped) {
        outcome.succeeded();
    } else {
        outcome.because(
            say(parts_.window, texts::kNotUnpacked, {state.station.pv_filename, unzipped.why}));
        outcome.failed();
    }
}

void InstallSteps::templates(StepOutcome& outcome) {
    if (refusesLinkedFolder(outcome)) {
        return;
    }
    const WizardState& state = parts_.state;
    // These files go straight into the POS folder, so no second destination is passed as unpack()
    // does. The extractor gets the short form of the path, while the failure text below names the
    // folder as stored.
    const UnzipOutcome unzipped = unzipFromWorkFolder(state.station.pt_filename, shortPosFolder());
    if (unzipped) {
        outcome.succeeded();
    } else {
        outcome.because(say(parts_.window, texts::kNotUnpackedInto,
                            {state.station.pt_filename, state.station.PPA_POSPATH, unzipped.why}));
        outcome.failed();
    }
}

void InstallSteps::configuration(StepOutcome& outcome) {
    if (refusesLinkedFolder(outcome)) {
        return;
    }
    PosConfigFile file = config();
    const std::string cannotWrite = say(parts_.window, texts::kConfigNotWritten, {file.fileName()});
    try {
        // The defaults go in first and the station's values second, through the same file object.
        // When the defaults fail, the station's values are not attempted.
        if (!writeDefaultConfig(file)) {
            outcome.because(cannotWrite);
        } else if (!writeStationConfig(parts_.state.station, file)) {
            // The POS program would start without the station's own settings.
            outcome.because(cannotWrite + ": " + file.lastError());
        } else {
            outcome.succeeded();
            return;
        }
    } catch (const std::exception& e) {
        outcome.because(cannotWrite + ": " + e.what());
    }
    // Every path except full success arrives here with its reason already set, exceptions
    // included.
    outcome.failed();
}

void InstallSteps::closureCounters(StepOutcome& outcome) {
    if (refusesLinkedFolder(outcome)) {
        return;
    }
    PosConfigFile file = config();
    // The station number is worked out before the numbering starts. If it is invalid, the
    // exception leaves this step uncaught, and the sequence that runs the steps counts it as the
    // step's failure.
    const ClosureOutcome closures = continueClosureNumbering(
        parts_.databases, file, stationNumber(), retryAfterMessage(parts_.view));
    // Shown before the verdict and independently of it, so single failures are visible even if the
    // numbering as a whole succeeded.
    for (const std::string& failure : closures.failures) {
        parts_.view.showMessage(failure);
    }
    if (closures) {
        outcome.succeeded();
    } else {
        outcome.because(say(parts_.window, texts::kClosuresNotSet));
        outcome.failed();
    }
}

void InstallSteps::shortcuts(StepOutcome& outcome) {
    const std::string target = posFolder() + kPosProgram;
    if (createShortcuts(parts_.os, target, kShortcutName)) {
        outcome.succeeded();
    } else {
        outcome.because(say(parts_.window, texts::kShortcutsNotCreated, {target}));
        outcome.failed();
    }
}

void InstallSteps::finish(StepOutcome& outcome) {
    // The step itself succeeds even when the failed flag is set; that flag only keeps the library
    // from being registered and the installation from being marked done.
    outcome.succeeded();
    if (parts_.state.flags.failed) {
        return;  // not installed while the central record says otherwise
    }
    // The folder as stored: this is the path the POS program's installer always registered.
    registerRuntimeLibrary(parts_.os, parts_.view, parts_.settings,
                           parts_.state.station.PPA_POSPATH + kRuntimeLibrary);
    // Set last, so an exception during registration leaves the installation not done. The
    // registration's result is not looked at and does not change the outcome.
    parts_.state.flags.done = true;
}

}  // namespace tillsetup

/*
 * Puts the unpacked POS program into the station's folder and adds the ticket printer if one is
 * configured. The order matters: the present midas.dll is set aside before a new one is copied,
 * and the old folder is emptied before the program comes in. A missing program fails the step, a
 * failed copy lets it run again, and printer trouble is only a warning.
 */
#include <filesystem>

#include "install/install_steps.h"
#include "install/install_texts.h"
#include "install/text_printer.h"
#include "platform/link_on_the_way.h"
#include "platform/text_trim.h"
#include "transfer/clear_old_pos_folder.h"
#include "transfer/copy_dir.h"

namespace tillsetup {
namespace {

constexpr const char* kPrinterLibrary = "ovcaisse.dll";

}  // namespace

// Returns an empty text when the printer is there or was added, otherwise the message to warn
// with. The library is copied first, even if the printer exists already.
std::string InstallSteps::textPrinter() {
    const StationRecord& station = parts_.state.station;
    const std::string library = parts_.state.workFolder + kPrinterLibrary;
    if (existsInImage(library)) {
        copyFile(library, posFolder() + kPrinterLibrary);
    }
    // The configuration names the printer trimmed, and the spooler refuses blanks at either end.
    const std::string name = platform::trimBlanks(station.CP_GENTEXT);
    // Makes a repeated step harmless: a printer added in an earlier pass is found and not added
    // twice.
    if (parts_.os.printers().hasPrinter(name)) {
        return {};
    }
    if (AddTextPrinter(parts_.os.printers(), name, station.ppo_port, kTextPrinterDriver,
                       "CV:" + name + "_" + station.ppo_port)) {
        return {};
    }
    return say(parts_.window, texts::kPrinterRefused, {name, station.ppo_port, kTextPrinterDriver});
}

void InstallSteps::programFiles(StepOutcome& outcome) {
    if (refusesLinkedFolder(outcome)) {
        return;
    }
    const auto& paths = parts_.os.paths();
    const std::string pos = posFolder();
    const std::string unpacked = parts_.state.workFolder + kUnpackedProgram;
    // Errors of the folder calls are collected here instead of thrown, and not looked at; what
    // follows tests whether the folder exists.
    std::error_code ec;
    if (!existsInImage(parts_.state.station.PPA_POSPATH)) {
        std::filesystem::create_directories(paths.toHost(parts_.state.station.PPA_POSPATH), ec);
    }
    const bool programUnpacked = existsInImage(unpacked);
    // Only the first library is set aside. When the step runs again, midas.dll may already be the
    // new one, and renaming it would replace the kept copy.
    if (programUnpacked && !existsInImage(pos + "midas_old.dll")) {
        std::filesystem::rename(paths.toHost(pos + "midas.dll"),
                                paths.toHost(pos + "midas_old.dll"), ec);
    }
    if (existsInImage(parts_.state.station.PPA_POSPATH)) {
        // Nothing is deleted through a link; the new program is copied all the same.
        if (const std::string link = platform::linkOnTheWay(paths, kOldPosFolder); !link.empty()) {
            outcome.warn(std::string("the old POS folder ") + kOldPosFolder +
                         " was not emptied: it is reached through the link " + link);
        } else {
            clearOldPosFolder(paths);
        }
    }
    if (!programUnpacked) {
        outcome.because(say(parts_.window, texts::kProgramMissing, {unpacked}));
        outcome.failed();
        return;
    }
    if (existsInImage(parts_.state.workFolder + "midas.dll")) {
        copyFile(parts_.state.workFolder + "midas.dll", pos + "midas.dll");
    }
    const CopyOutcome copied = copyFolder(paths, unpacked, shortPosFolder());
    if (copied) {
        outcome.succeeded();
    } else {
        // Neither success nor failure is declared, so the code stays and the next pass runs the
        // step again.
        outcome.repeats(say(parts_.window, texts::kProgramNotCopied,
                            {parts_.state.station.PPA_POSPATH, copied.why()}));
    }
    // Reached after a failed copy too, so the printer does not wait for the copy to succeed.
    if (!parts_.state.station.CP_GENTEXT.empty()) {
        // The installation goes on without the printer, but says that the POS will miss it.
        try {
            const std::string missing = textPrinter();
            if (!missing.empty()) {
                outcome.warn(missing);
            }
        } catch (const std::exception& e) {
            outcome.warn("the ticket printer '" +
                         platform::trimBlanks(parts_.state.station.CP_GENTEXT) +
                         "' could not be added: " + e.what());
        }
    }
}

}  // namespace tillsetup

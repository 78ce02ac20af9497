#include <filesystem>

#include "install/install_steps.h"
#include "install/text_printer.h"
#include "transfer/clear_old_pos_folder.h"
#include "transfer/copy_dir.h"

namespace tillsetup {
namespace {

constexpr const char* kUnpackedProgram = "tillora";
constexpr const char* kPrinterLibrary = "ovcaisse.dll";

}  // namespace

void InstallSteps::textPrinter() {
    const cust_post& station = p_.state.station;
    const std::string library = p_.state.WorkFolder + kPrinterLibrary;
    if (existsInImage(library)) {
        copyFile(library, posFolder() + kPrinterLibrary);
    }
    AddTextPrinter(p_.os.printers(), station.CP_GENTEXT, station.ppo_port, kTextPrinterDriver,
                   "CV:" + station.CP_GENTEXT + "_" + station.ppo_port);
}

void InstallSteps::programFiles(StepOutcome& outcome) {
    if (refusesLinkedFolder(outcome)) {
        return;
    }
    const auto& paths = p_.os.paths();
    const std::string pos = posFolder();
    const std::string unpacked = p_.state.WorkFolder + kUnpackedProgram;
    std::error_code ec;
    if (!existsInImage(p_.state.station.PPA_POSPATH)) {
        std::filesystem::create_directories(paths.toHost(p_.state.station.PPA_POSPATH), ec);
    }
    const bool programUnpacked = existsInImage(unpacked);
    if (programUnpacked && !existsInImage(pos + "midas_old.dll")) {
        std::filesystem::rename(paths.toHost(pos + "midas.dll"),
                                paths.toHost(pos + "midas_old.dll"), ec);
    }
    if (existsInImage(p_.state.station.PPA_POSPATH)) {
        ClearOldPosFolder(paths);
    }
    if (!programUnpacked) {
        outcome.because("the unpacked program folder " + unpacked + " is missing");
        outcome.failed();
        return;
    }
    if (existsInImage(p_.state.WorkFolder + "midas.dll")) {
        copyFile(p_.state.WorkFolder + "midas.dll", pos + "midas.dll");
    }
    const CopyOutcome copied = CopyDir(paths, unpacked, shortPosFolder());
    if (copied) {
        outcome.succeeded();
    } else {
        outcome.repeats("the program files could not be copied into " +
                        p_.state.station.PPA_POSPATH + " (" + copied.why() + ")");
    }
    if (!p_.state.station.CP_GENTEXT.empty()) {
        try {
            textPrinter();
        } catch (const std::exception&) {
            // The printer is a convenience; the installation goes on without it.
        }
    }
}

}  // namespace tillsetup

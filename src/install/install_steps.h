#pragma once

#include <string>

#include "install/install_parts.h"
#include "install/step_outcome.h"
#include "posconfig/config_file.h"
#include "transfer/unzip_archive.h"

namespace tillsetup {

// The folder of the work folder that the POS archive unpacks its program into.
inline constexpr const char* kUnpackedProgram = "tillora";

// The work of each installation step. Each judges its own result through the outcome it is
// given; the step table says what that result reports and which code follows.
class InstallSteps {
public:
    explicit InstallSteps(InstallParts& parts) : parts_(parts) {}

    // A run that continues an installation keeps the downloads that are already complete.
    void setContinuing(bool continuing) { continuing_ = continuing; }

    void start(StepOutcome& outcome);
    void workFolder(StepOutcome& outcome);
    void download(StepOutcome& outcome);
    void unpack(StepOutcome& outcome);
    void programFiles(StepOutcome& outcome);
    void templates(StepOutcome& outcome);
    void configuration(StepOutcome& outcome);
    void database(StepOutcome& outcome);
    void closureCounters(StepOutcome& outcome);
    void shortcuts(StepOutcome& outcome);
    void finish(StepOutcome& outcome);

private:
    // The POS folder with its final backslash, ready for a file name.
    [[nodiscard]] std::string posFolder() const;
    // The short form of the POS folder; the folder itself when the system has none for it.
    [[nodiscard]] std::string shortPosFolder() const;
    [[nodiscard]] PosConfigFile config() const;
    // The station number; an error naming it when it is not a number.
    [[nodiscard]] int stationNumber() const;
    [[nodiscard]] bool existsInImage(const std::string& windowsPath) const;
    // Fails the step, naming the folder and the link, when the work folder or the POS folder is
    // a link or is reached through one: nothing is written through a link. True when it did.
    [[nodiscard]] bool refusesLinkedFolder(StepOutcome& outcome) const;
    // Replaces `to` by a copy of `from`; false when that failed.
    bool copyFile(const std::string& from, const std::string& to) const;
    // Unpacks an archive of the work folder, the folder on the clipboard first; a refused
    // extractor is shown.
    UnzipOutcome unzipFromWorkFolder(const std::string& archive, const std::string& outFolder,
                                     const std::string& thenInto = {});
    // Judges one download, its failed files shown; an error of the transfer counts as its
    // failure.
    template <class Download>
    void judgeDownload(StepOutcome& outcome, const std::string& what, Download&& download);
    // The program files' optional parts: the text printer's library and the printer. Why the
    // printer is missing afterwards; empty when it is there.
    [[nodiscard]] std::string textPrinter();
    // Empties and fills the local database for station `number`; the information text of a
    // failure, empty on success.
    [[nodiscard]] std::string fillLocalDatabase(int number, StepOutcome& outcome);

    InstallParts& parts_;
    bool continuing_ = false;
};

}  // namespace tillsetup

/*
 * Lets the installation read status texts and open the error window, in its error or info form, on
 * the wizard's view.
 */
#include "shell/wizard_install_window.h"

#include "install/install_texts.h"

namespace tillsetup {

std::string WizardInstallWindow::statusInfo(int code) const {
    return texts_.stageField(std::to_string(code), "PSL_INFO");
}

void WizardInstallWindow::showErrorWindow(const std::vector<std::string>& details) {
    errorWindow_.prepareFor(ErrorWindowKind::Error);
    errorWindow_.addLines(details);
    // The callback is asked at display time, so the line gives the log's place as it is then.
    if (logFile_) {
        errorWindow_.addLines({say(*this, texts::kInstallationLog, {logFile_()})});
    }
    errorWindow_.showIn(view_);
}

void WizardInstallWindow::showInfoWindow(const std::vector<std::string>& notes) {
    errorWindow_.prepareFor(ErrorWindowKind::Info);
    errorWindow_.addLines(notes);
    errorWindow_.showIn(view_);
}

}  // namespace tillsetup

#include "shell/wizard_install_window.h"

#include "install/install_texts.h"

namespace tillsetup {

std::string WizardInstallWindow::statusInfo(int code) const {
    return texts_.stageField(std::to_string(code), "PSL_INFO");
}

void WizardInstallWindow::showErrorWindow(const std::vector<std::string>& details) {
    errorWindow_.prepareFor(ErrorWindowKind::Error);
    std::vector<std::string> lines = errorWindow_.content().lines;
    lines.insert(lines.end(), details.begin(), details.end());
    if (logFile_) {
        lines.push_back(say(*this, texts::kInstallationLog, {logFile_()}));
    }
    errorWindow_.setLines(std::move(lines));
    errorWindow_.showIn(view_);
}

void WizardInstallWindow::showInfoWindow(const std::vector<std::string>& notes) {
    errorWindow_.prepareFor(ErrorWindowKind::Info);
    if (!notes.empty()) {
        std::vector<std::string> lines = errorWindow_.content().lines;
        lines.insert(lines.end(), notes.begin(), notes.end());
        errorWindow_.setLines(std::move(lines));
    }
    errorWindow_.showIn(view_);
}

}  // namespace tillsetup

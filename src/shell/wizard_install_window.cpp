#include "shell/wizard_install_window.h"

namespace tillsetup {

std::string WizardInstallWindow::statusInfo(int code) const {
    return texts_.getstatus(std::to_string(code), "PSL_INFO");
}

void WizardInstallWindow::showErrorWindow(const std::vector<std::string>& details) {
    errorWindow_.windowtype(CVWindowType::Error);
    std::vector<std::string> lines = errorWindow_.content().lines;
    lines.insert(lines.end(), details.begin(), details.end());
    if (logFile_) {
        lines.push_back("Installation log: " + logFile_());
    }
    errorWindow_.setLines(std::move(lines));
    errorWindow_.ShowModal(view_);
}

void WizardInstallWindow::showInfoWindow() {
    errorWindow_.windowtype(CVWindowType::Info);
    errorWindow_.ShowModal(view_);
}

}  // namespace tillsetup

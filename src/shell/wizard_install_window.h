#pragma once

#include <filesystem>

#include "install/install_window.h"
#include "shell/error_window.h"
#include "shell/message_texts.h"
#include "shell/wizard.h"

namespace tillsetup {

// The wizard window as the installation sees it.
class WizardInstallWindow final : public InstallWindow {
public:
    // `logFile`: where the installation log is, and why it could not be written when it could
    // not; the error window names it.
    WizardInstallWindow(Wizard& wizard, View& view, const MessageTexts& texts,
                        ErrorWindow& errorWindow, std::function<std::string()> logFile)
        : wizard_(wizard),
          view_(view),
          texts_(texts),
          errorWindow_(errorWindow),
          logFile_(std::move(logFile)) {}

    void setInstalling(bool value) override { wizard_.setInstalling(value); }
    void updateButtons() override { wizard_.updateButtons(); }
    [[nodiscard]] std::string message(const std::string& code,
                                      const std::string& fallback) const override {
        return texts_.message(code, fallback);
    }
    [[nodiscard]] std::string statusInfo(int code) const override;
    void showErrorWindow(const std::vector<std::string>& details) override;
    void showInfoWindow(const std::vector<std::string>& notes) override;

private:
    Wizard& wizard_;
    View& view_;
    const MessageTexts& texts_;
    ErrorWindow& errorWindow_;
    std::function<std::string()> logFile_;
};

}  // namespace tillsetup

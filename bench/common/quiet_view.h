/*
 * Implements the View interface without a window, for benchmarks that run code which expects one.
 * Setters drop their arguments and getters return fixed values, so nothing stored through one
 * method can be read back through another. A benchmark that needs a value back has to override
 * both the setter and the getter.
 */
#pragma once

#include <string>
#include <vector>

#include "core/view.h"

namespace tillsetup::bench {

// A window that draws and keeps nothing, so that the benchmark's own memory stays out of the
// figures. A benchmark overrides only what it counts or notes.
class QuietView : public View {
public:
    void showMessage(const std::string&) override {}
    // Confirmations are answered with no although askChoice answers Ok, so a benchmark whose path
    // needs a yes must override this.
    bool askConfirmation(const std::string&) override { return false; }
    DialogButton askChoice(const CustomDialog&) override { return DialogButton::Ok; }
    void showErrorWindow(const ErrorWindowContent&) override {}
    bool processMessages() override { return true; }
    [[nodiscard]] Page currentPage() const override { return Page::Install; }
    void showPage(Page) override {}
    [[nodiscard]] std::string text(WindowText) const override { return {}; }
    void setText(WindowText, const std::string&) override {}
    [[nodiscard]] bool buttonEnabled(WizardButton) const override { return true; }
    void enableButton(WizardButton, bool) override {}
    [[nodiscard]] std::string stationKey() const override { return {}; }
    void setStationKey(const std::string&) override {}
    [[nodiscard]] std::vector<std::string> stationSummary() const override { return {}; }
    void showStationSummary(const std::vector<std::string>&) override {}
    // No kind is reported as chosen, even after chooseInstallKind, while installKindOffered says
    // yes to each kind whatever offerInstallKind was told.
    [[nodiscard]] std::optional<InstallKind> installKind() const override { return {}; }
    void chooseInstallKind(InstallKind) override {}
    void withdrawInstallKind(InstallKind) override {}
    [[nodiscard]] bool installKindOffered(InstallKind) const override { return true; }
    void offerInstallKind(InstallKind, bool) override {}
    // Stays false even after showStageDone was called with true for the same stage.
    [[nodiscard]] bool stageDone(int) const override { return false; }
    void showStageDone(int, bool) override {}
    [[nodiscard]] std::string stageName(int) const override { return {}; }
    void nameStage(int, const std::string&) override {}
    [[nodiscard]] std::string stageHeading() const override { return {}; }
    void showStageHeading(const std::string&) override {}
    [[nodiscard]] std::vector<std::string> installInformation() const override { return {}; }
    void showInstallInformation(const std::vector<std::string>&) override {}
    void addInstallInformation(const std::string&) override {}
    void setProgressMaximum(Progress, long long) override {}
    void showProgress(Progress, long long) override {}
    // Position and maximum both read 0 whatever was set before, so code that divides by the
    // maximum must cope with zero or be given an override.
    [[nodiscard]] long long progress(Progress) const override { return 0; }
    [[nodiscard]] long long progressMaximum(Progress) const override { return 0; }
    void setProgressShown(Progress, bool) override {}
    void setClipboardText(const std::string&) override {}
    bool openDocument(const std::string&) override { return false; }
    void terminate() override {}
};

}  // namespace tillsetup::bench

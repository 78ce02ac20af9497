#include "shell/wizard.h"

namespace tillsetup {

Wizard::Wizard(View& view, WizardState& state, const MessageTexts& texts, Hooks hooks)
    : view_(view), state_(state), texts_(texts), hooks_(std::move(hooks)) {}

void Wizard::FormCreate() {
    view_.showPage(Page::Key);
}

void Wizard::checkbuttons() {
    const int shown = static_cast<int>(view_.currentPage());
    if (view_.currentPage() == Page::Summary && hooks_.summaryRefresh) {
        hooks_.summaryRefresh();
    }
    view_.setCaption(Control::btvolgende, nextIndex(shown) < shown
                                              ? texts_.get_message("POS_45", "")
                                              : texts_.get_message("POS_5", ""));
    view_.setEnabled(Control::btVorige, previousIndex(shown) < shown);
}

void Wizard::btvolgendeClick() {
    checkbuttons();
    const int shown = static_cast<int>(view_.currentPage());
    if (view_.currentPage() == Page::Install && hooks_.install) {
        hooks_.install();
    }
    if (nextIndex(shown) > shown) {
        view_.showPage(static_cast<Page>(nextIndex(shown)));
    }
}

void Wizard::btVorigeClick() {
    checkbuttons();
    const int shown = static_cast<int>(view_.currentPage());
    if (previousIndex(shown) < shown) {
        view_.showPage(static_cast<Page>(previousIndex(shown)));
    }
}

void Wizard::btEindeClick() {
    if (!fis_instealling_) {
        state_.flags.InstallCancelled = true;
        view_.terminate();
        return;
    }
    if (view_.confirm("Do you want to cancel the installation ?")) {
        state_.flags.InstallCancelled = true;
    }
}

void Wizard::btLicenseClick() {
    // The OK action processes window messages while it runs; a second OK meanwhile is ignored.
    if (licenseRunning_ || !hooks_.license) {
        return;
    }
    licenseRunning_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{licenseRunning_};
    hooks_.license();
}

void Wizard::dxBarCodeKeyDown(int key) {
    constexpr int kEnter = 13;
    if (key == kEnter) {
        btLicenseClick();
    }
}

void Wizard::Setis_installing(bool value) {
    fis_instealling_ = value;
    view_.setEnabled(Control::btvolgende, !value);
    view_.setEnabled(Control::btVorige, !value);
}

}  // namespace tillsetup

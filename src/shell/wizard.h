#pragma once

#include <functional>

#include "core/view.h"
#include "provisioning/wizard_state.h"
#include "shell/message_texts.h"

namespace tillsetup {

// The wizard window's navigation: the page ring, the button rules, Cancel and the
// installing state. The window forwards its clicks here.
class Wizard {
public:
    struct Hooks {
        std::function<void()> license;         // the key page's OK action
        std::function<void()> install;         // Next on the installation page
        std::function<void()> summaryRefresh;  // checkbuttons on the summary page
    };

    Wizard(View& view, WizardState& state, const MessageTexts& texts, Hooks hooks);

    void FormCreate();
    void btvolgendeClick();
    void btVorigeClick();
    void btEindeClick();
    void btLicenseClick();
    // Enter (13) in the key field acts as OK; other keys are left to the field.
    void dxBarCodeKeyDown(int key);
    void checkbuttons();

    void Setis_installing(bool value);
    [[nodiscard]] bool is_installing() const { return fis_instealling_; }

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

private:
    [[nodiscard]] static int nextIndex(int index) { return (index + 1) % 3; }
    [[nodiscard]] static int previousIndex(int index) { return (index + 2) % 3; }

    View& view_;
    WizardState& state_;
    const MessageTexts& texts_;
    Hooks hooks_;
    bool fis_instealling_ = false;
    bool licenseRunning_ = false;
};

}  // namespace tillsetup

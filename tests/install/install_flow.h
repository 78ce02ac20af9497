#pragma once

#include <memory>
#include <string>

#include "fixtures/install_world.h"
#include "shell/wizard_session.h"
#include "support/recording_view.h"
#include "support/shop_tree_suite.h"

namespace tillsetup::testing {

// A wizard session on the recording view over a shop ready to install its station, loaded
// through the key page and shown on the installation page.
class InstallFlow : public ShopTreeSuite {
public:
    InstallFlow();
    ~InstallFlow() override;

    // The key page's OK, then Next to the installation page.
    void openStation();
    // Next on the installation page.
    void next() { session->wizard().nextClicked(); }
    // Chooses to continue the installation instead of starting anew.
    void chooseContinue() { view.chooseInstallKind(InstallKind::Continue); }
    void chooseNew() { view.chooseInstallKind(InstallKind::New); }

    [[nodiscard]] static const std::filesystem::path& ftpTree() { return tree(); }
    // The session's installation log, inside the station image.
    [[nodiscard]] std::filesystem::path logFile() const {
        return world.image.root() / "install.log";
    }
    [[nodiscard]] WizardState& state() { return session->state(); }
    [[nodiscard]] std::filesystem::path host(const std::string& windowsPath) const {
        return world.image.host(windowsPath);
    }

    fixtures::InstallWorld world;
    RecordingView view;
    std::unique_ptr<WizardSession> session;
};

}  // namespace tillsetup::testing

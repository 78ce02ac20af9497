#pragma once

#include "core/settings.h"
#include "core/view.h"
#include "db/client_library.h"
#include "install/install_sequence.h"
#include "platform/platform.h"
#include "posdb/pos_databases.h"
#include "provisioning/dm_customer_link.h"
#include "provisioning/dmtillsetup.h"
#include "provisioning/wizard_state.h"
#include "shell/error_window.h"
#include "shell/key_page.h"
#include "shell/message_texts.h"
#include "shell/wizard.h"
#include "shell/wizard_install_window.h"
#include "transfer/ftp_client.h"
#include "transfer/ftp_downloads.h"

namespace tillsetup {

// The program-wide objects of one wizard and their wiring to the window, created once in main()
// (or by a window test) in the order they depend on each other.
class WizardSession {
public:
    WizardSession(platform::Platform& os, View& view, const Settings& settings);
    WizardSession(const WizardSession&) = delete;
    WizardSession& operator=(const WizardSession&) = delete;

    [[nodiscard]] Wizard& wizard() { return wizard_; }
    [[nodiscard]] WizardState& state() { return state_; }
    [[nodiscard]] MessageTexts& texts() { return texts_; }
    [[nodiscard]] TDmtillsetup& dm() { return dm_; }
    [[nodiscard]] InstallSequence& installation() { return install_; }

private:
    // The application-wide handling of an error that an action lets through: its message.
    void guarded(const std::function<void()>& action);

    View& view_;
    WizardState state_;
    MessageTexts texts_;
    db::ClientLibrary library_;
    TDmtillsetup dm_;
    FtpClient wftp2_;
    DmCustomerLink customerLink_;
    FtpDownloads downloads_;
    ErrorWindow errorWindow_;
    KeyPage keyPage_;
    Wizard wizard_;
    PosDatabases databases_;
    WizardInstallWindow installWindow_;
    InstallParts installParts_;
    InstallSequence install_;
};

}  // namespace tillsetup

#pragma once

#include "core/settings.h"
#include "core/view.h"
#include "db/client_library.h"
#include "install/install_events.h"
#include "install/install_log.h"
#include "install/install_sequence.h"
#include "install/observed_view.h"
#include "platform/platform.h"
#include "posdb/pos_databases.h"
#include "provisioning/customer_database.h"
#include "provisioning/wizard_state.h"
#include "shell/customer_database_link.h"
#include "shell/error_window.h"
#include "shell/key_page.h"
#include "shell/message_texts.h"
#include "shell/translations.h"
#include "shell/wizard.h"
#include "shell/wizard_install_window.h"
#include "transfer/ftp_client.h"
#include "transfer/ftp_downloads.h"

namespace tillsetup {

// How a session is run beyond its settings.
struct SessionOptions {
    // The installation log; empty: one file per station key in the user's data folder.
    std::filesystem::path logFile{};
    // The program's own translations of its texts; none: English.
    Translations* translations = nullptr;
};

// The program-wide objects of one wizard and their wiring to the window, created once in main()
// (or by a window test) in the order they depend on each other.
class WizardSession {
public:
    WizardSession(platform::Platform& os, View& view, const Settings& settings,
                  SessionOptions options = {});
    WizardSession(const WizardSession&) = delete;
    WizardSession& operator=(const WizardSession&) = delete;

    [[nodiscard]] Wizard& wizard() { return wizard_; }
    [[nodiscard]] WizardState& state() { return state_; }
    [[nodiscard]] MessageTexts& texts() { return texts_; }
    [[nodiscard]] CustomerDatabase& customers() { return customers_; }
    [[nodiscard]] InstallSequence& installation() { return install_; }
    [[nodiscard]] const InstallLog& log() const { return log_; }
    // `follower` is told what the installation does, besides the log; kept by the caller.
    void follow(InstallEvents& follower) { events_.add(follower); }
    // What the key page asks of the FTP servers to load the station.
    void needFtp(FtpNeed need) { keyPage_.needFtp(need); }
    // How the key page's last OK ended.
    [[nodiscard]] KeyPageOutcome keyPageOutcome() const { return keyPageOutcome_; }
    // Why it did not load the station, where the outcome alone does not say it.
    [[nodiscard]] const std::string& keyPageWhy() const { return keyPage_.why(); }

private:
    // The application-wide handling of an error that an action lets through: its message.
    void guarded(const std::function<void()>& action);

    WizardState state_;
    MessageTexts texts_;
    InstallLog log_;
    InstallEventsFanOut events_;
    ObservedView view_;
    KeyPageOutcome keyPageOutcome_ = KeyPageOutcome::NotRun;
    db::ClientLibrary library_;
    CustomerDatabase customers_;
    FtpClient ftpClient_;
    CustomerDatabaseLink customerLink_;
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

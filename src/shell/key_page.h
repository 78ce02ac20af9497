#pragma once

#include <optional>
#include <string>

#include "core/settings.h"
#include "core/view.h"
#include "firebird/pause.h"
#include "platform/platform.h"
#include "provisioning/customer_database.h"
#include "provisioning/station_key.h"
#include "provisioning/wizard_state.h"
#include "shell/error_window.h"
#include "shell/message_texts.h"
#include "transfer/ftp_account.h"
#include "transfer/ftp_client.h"
#include "transfer/ftp_downloads.h"

namespace tillsetup {

// How the key page's OK action ended.
enum class KeyPageOutcome {
    NotRun,
    StationLoaded,        // the summary page is shown
    DatabaseUnreachable,  // the customer database's server could not be reached or refused
    FirebirdNotWorking,   // the customer database could not be opened on this machine
    FirebirdRefused,      // the Firebird package was refused or could not be unpacked
    StationNotFound,      // no station has the key, or its row could not be read
    NoFtpServer,          // no FTP server of ACCESS accepts a login
    Failed,               // an error escaped a called operation
};

// What loading a station asks of the FTP servers.
enum class FtpNeed {
    ToLoad,     // no station is loaded without a working server
    ToInstall,  // where the undo is offered the station loads without one, Next waiting for one
    Never,      // the undo alone follows: it deletes local files only
};

// What the key page's OK action works with; all owned by the caller.
struct KeyPageParts {
    platform::Platform& os;
    View& view;
    const Settings& settings;
    WizardState& state;
    MessageTexts& texts;
    ErrorWindow& errorWindow;
    CustomerDatabase& customers;
    FtpClient& ftpClient;
    FtpDownloads& downloads;
    Pause pause;
};

// The station key page's OK action: opens the customer database (installing Firebird first
// when it cannot be opened on this machine), loads the station of the typed key, finds a working
// FTP server, maps the database hosts, loads the station's language and shows the summary page.
// On a failure the key page stays. Errors that the called operations let through reach the
// caller.
class KeyPage {
public:
    explicit KeyPage(KeyPageParts parts) : parts_(std::move(parts)) {}

    KeyPageOutcome confirmKey(const std::string& typedKey);
    void needFtp(FtpNeed need) { ftpNeed_ = need; }
    // Why the last OK did not load the station, where the outcome alone does not say it.
    [[nodiscard]] const std::string& why() const { return why_; }

private:
    // How the search for a working FTP server ended: whether one works, and the outcome that
    // ends the OK when loading cannot go on.
    struct FtpSearch {
        bool working = false;
        std::optional<KeyPageOutcome> end;
    };

    // The stages of the OK, in their order. Each stage that can end the OK returns the outcome
    // that ends it, having shown why.
    // Forgets the station loaded before and makes the work folder.
    void startOver();
    // Opens the customer database, installing Firebird first when the fault is on this machine.
    [[nodiscard]] std::optional<KeyPageOutcome> openCustomerDatabase();
    // Loads the station of the key; from then on the program's texts are in its language.
    [[nodiscard]] std::optional<KeyPageOutcome> loadStation(const StationKey& key);
    // Finds the FTP row whose server accepts the login; where the undo alone is wanted none is
    // needed, and where the undo is offered the station loads without one.
    [[nodiscard]] FtpSearch findFtpServer();
    // Fetches serveurs.cfg from a working server, then maps the database hosts through it.
    void mapHostsThroughServer(bool serverWorks);
    // The station language's messages and stage names.
    void loadTexts();
    // Maps the hosts once more; a failure leaves the first mapping standing.
    void mapHostsAgain();
    // The window's texts, the stored progress, the installation kinds and the summary page.
    void showSummary();

    // The customer database cannot be reached or refused: the window names the location and
    // Firebird's reason.
    void showDatabaseUnreachable();
    // Firebird could not be made to work: the error window, then the helpdesk page.
    void showFirebirdNotWorking();
    // Replaces the database hosts by their entries in serveurs.cfg.
    void mapHosts();
    // Why no FTP row could be used: the servers that do not answer, each row's refusal.
    [[nodiscard]] std::string noFtpServerMessage(
        const std::vector<FtpAccountFailure>& failures) const;

    KeyPageParts parts_;
    std::string why_;
    FtpNeed ftpNeed_ = FtpNeed::ToInstall;
};

}  // namespace tillsetup

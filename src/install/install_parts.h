#pragma once

#include "core/settings.h"
#include "core/view.h"
#include "firebird/pause.h"
#include "install/install_window.h"
#include "platform/platform.h"
#include "posdb/pos_databases.h"
#include "provisioning/customer_database.h"
#include "provisioning/wizard_state.h"
#include "transfer/ftp_downloads.h"

namespace tillsetup {

// What the installation and the undo work with; all owned by the wizard session.
struct InstallParts {
    platform::Platform& os;
    View& view;
    const Settings& settings;
    WizardState& state;
    CustomerDatabase& customers;
    FtpDownloads& downloads;
    PosDatabases& databases;
    InstallWindow& window;
    Pause pause;
};

}  // namespace tillsetup

#include "db/database_host.h"
#include "firebird/provision_firebird.h"
#include "install/database_fault.h"
#include "install/database_messages.h"
#include "install/ftp_login.h"
#include "install/install_steps.h"
#include "install/install_texts.h"
#include "posconfig/installation_keys.h"
#include "posdb/database_identity.h"
#include "posdb/database_location.h"
#include "posdb/fill_driver.h"
#include "posdb/station_registration.h"

namespace tillsetup {
namespace {

// Closes the local and shop databases however the step ends.
struct ClosedAfterwards {
    PosDatabases& databases;
    ~ClosedAfterwards() { databases.closeDatabases(); }
};

// Why the local database is not emptied: its location names the shop's own database. Empty
// when they are two databases.
std::string sameDatabaseRefusal(PosConnections& connections) {
    if (!sameDatabase(connections.localConnection, connections.shopConnection)) {
        return {};
    }
    return "the station's local database and the shop's server database are the same "
           "database (" +
           connections.shopConnection.params().connectionString() +
           "); nothing was emptied. Correct the station's database locations centrally.";
}

// Why the local database is not opened: its location is on another machine's server, where it
// can only be another station's or a shop's database. Empty when it is on the station's own.
std::string foreignServerRefusal(const StationRecord& station, const std::string& computerName) {
    const std::string location = localDatabaseText(station);
    const std::string host = splitLocation(location).host;
    if (db::isStationsOwnHost(host, computerName)) {
        return {};
    }
    return "the station's local database " + location + " is on the server '" + host +
           "', not on this station's own server (localhost, a loopback address or the "
           "station's name '" +
           computerName +
           "'); nothing was emptied. Correct the station's database location centrally.";
}

}  // namespace

std::string InstallSteps::fillLocalDatabase(int number, StepOutcome& outcome) {
    FillDriver fill(
        parts_.databases, parts_.view, fillFailuresShown(parts_.view), InsertMode::Pulled,
        [&outcome](const std::string& line) { outcome.note(line); },
        parts_.settings.FillConnections);
    fill.emptyLocalDatabase();
    if (!fill.fillFromShop(number)) {
        outcome.because(say(parts_.window, texts::kNotFilled));
        return "error_filldatabase";
    }
    return {};
}

void InstallSteps::database(StepOutcome& outcome) {
    if (refusesLinkedFolder(outcome)) {
        return;
    }
    WizardState& state = parts_.state;
    if (const std::string why =
            foreignServerRefusal(state.station, parts_.os.systemInfo().computerName());
        !why.empty()) {
        parts_.view.showMessage("Error : " + why);
        outcome.because(why);
        outcome.failed("error_filldatabase");
        return;
    }
    if (parts_.customers.connected()) {
        parts_.customers.close();  // the next report opens it again
    }
    PosConfigFile file = config();
    // A wrong password or a shop server that is down is no reason to reinstall the station's
    // Firebird: only a missing client or a silent local server is.
    if (!parts_.databases.connectDatabases(file) &&
        diagnoseDatabases(parts_.databases).firebirdMissing) {
        FirebirdRuntime runtime{parts_.os, parts_.view, parts_.settings, parts_.pause};
        provisionFirebird(runtime, parts_.downloads, state.workFolder, ftpLogin(state.ftpSettings),
                          "");
    }
    std::string failure;
    {
        ClosedAfterwards closed{parts_.databases};
        if (!parts_.databases.connectDatabases(file, retryAfterMessage(parts_.view))) {
            outcome.because(diagnoseDatabases(parts_.databases).reason);
            failure = "error_connect";
        } else {
            const int number = stationNumber();
            if (!registerStation(parts_.databases, file, number, state.station.cp_pkey)) {
                failure = "error_SavePost";
            } else if (const std::string why = sameDatabaseRefusal(parts_.databases.connections());
                       !why.empty()) {
                parts_.view.showMessage("Error : " + why);
                outcome.because(why);
                failure = "error_filldatabase";
            } else {
                failure = fillLocalDatabase(number, outcome);
            }
        }
    }
    if (failure.empty()) {
        outcome.succeeded();
    } else {
        outcome.failed(failure);
    }
}

}  // namespace tillsetup

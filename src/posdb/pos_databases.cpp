/*
 * Opens the station's local database and then the shop's, keeps the reason for the last failed
 * opening, and closes both. connectDatabases tries the local server up to three times, with the
 * caller's pause in between, and the shop once. Each location is written to the POS configuration
 * only after its connection succeeded. shopDate needs the shop connection and falls back to this
 * machine's date.
 */
#include "posdb/pos_databases.h"

#include "posconfig/installation_keys.h"
#include "posdb/database_location.h"
#include "posdb/unit_of_work.h"

namespace tillsetup {

PosDatabases::PosDatabases(db::ClientLibrary& library, platform::Platform& os,
                           const Settings& settings, const StationRecord& station)
    : connections_(library), os_(os), settings_(settings), station_(station) {}

// The host part of the location goes to the classification along with the error, as the kind of
// failure also depends on which machine was addressed.
void PosDatabases::noteFailure(bool local, const std::string& location,
                               const std::exception& failure) {
    lastOpenFailure_ =
        OpenFailure{local, location, failure.what(),
                    classifyFirebirdFailure(failure, connections_.localConnection.library(),
                                            splitLocation(location).host)};
}

bool PosDatabases::tryConnectLocal(const std::string& location) {
    try {
        // The parameters are built inside the try because a drive path that cannot be placed
        // throws; it is then recorded like a refused connection.
        connections_.localConnection.connect(
            connectParams(location, settings_.DbAdminPassword, os_.paths()));
        lastOpenFailure_.reset();
        return true;
    } catch (const std::exception& failure) {
        noteFailure(true, location, failure);
        return false;
    }
}

bool PosDatabases::connectDatabases(PosConfigFile& config, const RetryPause& pause) {
    // An old failure must not survive: the outer catch records a new one only when none is set.
    lastOpenFailure_.reset();
    try {
        auto& local = connections_.localConnection;
        local.close();
        const std::string location = localDatabaseText(station_);
        // The rename has to come before the first attempt, since the server looks for the file
        // under its configured name.
        migrateLocalDatabaseFile(location, os_.paths());

        if (!tryConnectLocal(location)) {
            if (!pause) {
                return false;
            }
            // A server that answered and refused (a file it cannot read, a wrong password) is
            // running: asking to start it would send the technician the wrong way.
            if (lastOpenFailure_ && lastOpenFailure_->kind == FirebirdFailure::LocalServerSilent) {
                pause(LocalRetry::ServiceNotStarted);
            }
        }
        // Second attempt, made only if the first failed. An empty pause cannot be called here,
        // because that case has already returned. If this attempt fails too, the third one below
        // follows the pause and decides.
        if (!local.connected() && !tryConnectLocal(location)) {
            pause(LocalRetry::CannotConnect);
        }
        if (!local.connected()) {
            tryConnectLocal(location);
        }
        if (!local.connected()) {
            return false;
        }
        writeLocalDatabase(config, station_);

        auto& shop = connections_.shopConnection;
        shop.close();
        try {
            shop.connect(
                connectParams(station_.cus_base_pos, settings_.DbAdminPassword, os_.paths()));
        } catch (const std::exception& failure) {
            noteFailure(false, station_.cus_base_pos, failure);
            // The local connection stays open and its configuration entry stays written.
            return false;
        }
        const bool result = shop.connected() && local.connected();
        writeShopDatabase(config, station_);
        return result;
    } catch (const std::exception& failure) {
        if (!lastOpenFailure_) {
            const bool local = !connections_.localConnection.connected();
            noteFailure(local, local ? localDatabaseText(station_) : station_.cus_base_pos,
                        failure);
        }
        return false;
    }
}

db::DateTime PosDatabases::shopDate() {
    auto& transaction = connections_.shopProcedureTransaction;
    bool started = false;
    try {
        restartTransaction(transaction);
        started = true;
        auto& call = connections_.shopProcedureCall;
        // Destroys the previous call before the new one is prepared; emplace alone would prepare
        // the new one first.
        call.reset();
        call.emplace(db::Statement::procedure(transaction, "SelectDate"));
        call->execute();
        const db::DateTime serverDate = call->dateTime("d");
        commitIfActive(transaction);
        return serverDate;
    } catch (const std::exception&) {
        // If the restart itself failed, there is no transaction of this call to roll back.
        if (started) {
            transaction.rollbackQuietly();
        }
        return db::DateTime::today();
    }
}

void PosDatabases::closeDatabases() noexcept {
    // Statements go before the connections they were prepared on.
    connections_.localStatement.reset();
    connections_.shopStatement.reset();
    connections_.shopProcedureCall.reset();
    // Each on its own: a failure on the local database must not leave the server attached.
    connections_.localConnection.close();
    connections_.shopConnection.close();
}

}  // namespace tillsetup

/*
 * Sends up to three statements through one helper, run, which opens a unit of work, sets the
 * parameters and executes. The delete precedes the insert so that the old row makes way for the
 * new one, and the update needs that new row to put the key on. The configuration write comes last
 * and outside the helper, so its exceptions reach the caller.
 */
#include "posdb/station_registration.h"

#include "db/error.h"
#include "posconfig/installation_keys.h"
#include "posdb/unit_of_work.h"

namespace tillsetup {

namespace {

// The station key as a whole number (an error when it is not one).
std::int64_t keyValue(const std::string& stationKey) {
    return db::toInteger(db::Value{stationKey});
}

}  // namespace

bool registerStation(PosDatabases& databases, PosConfigFile& config, int stationNumber,
                     const std::string& stationKey) {
    auto& connections = databases.connections();
    const auto run = [&](const SqlLines& lines, bool withKey) {
        try {
            unitOfWork(connections.shopTransaction, [&] {
                auto& statement =
                    setSql(connections.shopStatement, connections.shopTransaction, lines);
                statement.set("numposte", std::int64_t{stationNumber});
                if (withKey) {
                    // A key that is not a whole number throws here, inside the try, so only the
                    // key update is lost.
                    statement.set("ppkey", keyValue(stationKey));
                }
                statement.execute();
            });
        } catch (const std::exception&) {
            // The next statement still runs.
        }
    };
    run({"delete from postes", "where num_poste = :numposte"}, false);
    run({"insert into postes", "(num_poste) values (:numposte)"}, false);
    if (!stationKey.empty()) {
        run({"update postes set pos_pkey=:ppkey where num_poste=:numposte"}, true);
    }
    writeStationNumber(config, stationNumber);
    return true;
}

}  // namespace tillsetup

/*
 * Replaces the station's row in postes, then records the station number in the POS configuration.
 * Each SQL statement runs in its own unit of work and its exceptions are swallowed, so a failed
 * one stops neither the next statement nor the configuration write, and the result is true even
 * then.
 */
#include "posdb/save_post.h"

#include "db/error.h"
#include "posconfig/installation_keys.h"
#include "posdb/unit_of_work.h"

namespace tillsetup {

namespace {

// The station key as a whole number (an error when it is not one).
std::int64_t keyValue(const std::string& postKey) {
    return db::toInteger(db::Value{postKey});
}

}  // namespace

bool SavePost(PosDatabases& databases, PosConfigFile& config, int postNumber,
              const std::string& postKey) {
    auto& c = databases.connections();
    const auto run = [&](const SqlLines& lines, bool withKey) {
        try {
            unitOfWork(c.TR_Server, [&] {
                auto& statement = setSql(c.QR_Server, c.TR_Server, lines);
                statement.set("numposte", std::int64_t{postNumber});
                // Only the update has :ppkey, so the other two statements must not set it.
                if (withKey) {
                    statement.set("ppkey", keyValue(postKey));
                }
                statement.execute();
            });
        } catch (const std::exception&) {
            // The next statement still runs.
        }
    };
    run({"delete from postes", "where num_poste = :numposte"}, false);
    run({"insert into postes", "(num_poste) values (:numposte)"}, false);
    if (!postKey.empty()) {
        run({"update postes set pos_pkey=:ppkey where num_poste=:numposte"}, true);
    }
    writeStationNumber(config, postNumber);
    return true;
}

}  // namespace tillsetup

#include "install/database_fault.h"

#include "posconfig/installation_keys.h"
#include "posdb/database_location.h"
#include "provisioning/firebird_failure.h"

namespace tillsetup {

DatabaseFault diagnoseDatabases(PosDatabases& databases, const Settings& settings,
                                const platform::Paths& paths) {
    const bool localOpen = databases.connections().OV_CAISSE.connected();
    const std::string location =
        localOpen ? databases.station().cus_base_pos : LocalDatabaseText(databases.station());
    const std::string what = std::string(localOpen ? "the shop's database" : "the local database") +
                             " (" + location + ") could not be opened";
    db::ClientLibrary& library = databases.connections().OV_CAISSE.library();
    db::Connection probe(library);
    try {
        probe.connect(connectParams(location, settings.DbAdminPassword, paths));
    } catch (const std::exception& e) {
        const FirebirdFailure failure =
            classifyFirebirdFailure(e, library, splitLocation(location).host);
        return {!localOpen && firebirdNeedsInstalling(failure), what + ": " + e.what()};
    }
    return {false, what + " at first; it opens now"};
}

}  // namespace tillsetup

/*
 * Sorts a failed connection by cause, testing the client library first, then Firebird's error
 * code, then whether the host is this machine.
 */
#include "provisioning/firebird_failure.h"

#include <ibase.h>

#include "db/database_host.h"
#include "db/error.h"

namespace tillsetup {

FirebirdFailure classifyFirebirdFailure(const std::exception& failure,
                                        const db::ClientLibrary& library, const std::string& host) {
    if (!library.loaded()) {
        return FirebirdFailure::ClientMissing;
    }
    // An exception of another type carries no Firebird code; it counts as Refused, which does not
    // lead to an installation.
    const auto* error = dynamic_cast<const db::Error*>(&failure);
    const bool unreachable = error != nullptr && (error->gdsCode() == isc_network_error ||
                                                  error->gdsCode() == isc_unavailable);
    if (!unreachable) {
        return FirebirdFailure::Refused;
    }
    return db::isHostOfThisMachine(host) ? FirebirdFailure::LocalServerSilent
                                         : FirebirdFailure::ServerUnreachable;
}

}  // namespace tillsetup

#pragma once

#include <string>

#include "core/settings.h"
#include "platform/paths.h"
#include "posdb/pos_databases.h"

namespace tillsetup {

// Why the local or the shop's database did not open.
struct DatabaseFault {
    bool firebirdMissing = false;  // installing Firebird on the station can mend it
    std::string reason;            // names the database, its location and Firebird's text
};

// Asks the server once more for the first database that connect2DB left closed (the local one,
// or the shop's behind an open local one): connect2DB keeps only whether it could open them.
// A local database that opened proves the station's Firebird works.
[[nodiscard]] DatabaseFault diagnoseDatabases(PosDatabases& databases, const Settings& settings,
                                              const platform::Paths& paths);

}  // namespace tillsetup

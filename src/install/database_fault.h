#pragma once

#include <string>

#include "posdb/pos_databases.h"

namespace tillsetup {

// Why the local or the shop's database did not open.
struct DatabaseFault {
    bool firebirdMissing = false;  // installing Firebird on the station can mend it
    std::string reason;            // names the database, its location and Firebird's text
};

// What the last connectDatabases found about the first database it left closed. A local database
// that opened proves the station's Firebird works.
[[nodiscard]] DatabaseFault diagnoseDatabases(const PosDatabases& databases);

}  // namespace tillsetup

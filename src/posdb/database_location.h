#pragma once

#include <string>

#include "db/connection.h"
#include "platform/paths.h"

namespace tillsetup {

// A database string: host, ":", database path (the path usually holds a drive colon).
struct DatabaseLocation {
    std::string host;
    std::string path;
};

// Split at the first ":", both parts trimmed; without ":" the whole text is host and path.
[[nodiscard]] DatabaseLocation splitLocation(const std::string& text);

// The connection parameters for a database string. A path on this machine is the station's
// path: it is mapped into the station image (a drive path) or written with slashes (a host
// path) before it reaches the server.
// Throws platform::PathError for a drive path that cannot be placed.
[[nodiscard]] db::ConnectParams connectParams(const std::string& location,
                                              const std::string& password,
                                              const platform::Paths& paths);

// A station that was installed with the older local database file name keeps its data: when the
// configured file is named TILLORA.FDB (any case), a TILLORA25.FDB beside it takes that name,
// unless a TILLORA.FDB is already there. Anything else changes nothing; failures are ignored.
void migrateLocalDatabaseFile(const std::string& location, const platform::Paths& paths);

}  // namespace tillsetup

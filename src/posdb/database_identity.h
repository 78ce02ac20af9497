#pragma once

#include "db/connection.h"

namespace tillsetup {

// True when both connections are attached to one database: the server names the same file and
// the same creation time for both. A station whose local location names the shop's own
// database must never have it emptied. Throws db::Error when a connection cannot answer.
[[nodiscard]] bool sameDatabase(db::Connection& first, db::Connection& second);

}  // namespace tillsetup

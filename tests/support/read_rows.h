#pragma once

#include <string>
#include <vector>

#include "db/connection.h"
#include "db/row.h"

namespace tillsetup::testing {

// Rows of a statement read by one new transaction on `connection` (so only committed rows).
[[nodiscard]] std::vector<db::Row> readRows(db::Connection& connection, const std::string& sql);

}  // namespace tillsetup::testing

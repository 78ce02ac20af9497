#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tillsetup::db {

// A statement with named parameters (":name") turned into Firebird's positional form ("?").
// Texts in quotes, quoted names and comments are left alone. The same name may appear several
// times; each place is one position.
struct PositionalSql {
    std::string sql;
    std::vector<std::string> names;    // per position, upper-cased
    std::vector<std::size_t> markers;  // per position, where its "?" stands in `sql`
};

[[nodiscard]] PositionalSql toPositional(const std::string& sql);

}  // namespace tillsetup::db

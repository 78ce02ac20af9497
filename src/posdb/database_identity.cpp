/*
 * Tells whether two connections reach the same database by comparing the file name and creation
 * time that each server reports in mon$database.
 */
#include "posdb/database_identity.h"

#include <string>

#include "db/statement.h"
#include "db/transaction.h"

namespace tillsetup {
namespace {

std::string identity(db::Connection& connection) {
    db::Transaction transaction(connection);
    transaction.start();
    db::Statement statement(transaction,
                            "select mon$database_name as name, mon$creation_date as created"
                            " from mon$database");
    const auto rows = statement.fetchAll();
    transaction.rollbackQuietly();
    if (rows.empty()) {
        return {};
    }
    return rows.front().text("name") + "|" + rows.front().dateTime("created").toString();
}

}  // namespace

// Without a row the identity is empty, and that counts as no match; otherwise two connections that
// both returned nothing would compare as equal.
bool sameDatabase(db::Connection& first, db::Connection& second) {
    const std::string firstIdentity = identity(first);
    return !firstIdentity.empty() && firstIdentity == identity(second);
}

}  // namespace tillsetup

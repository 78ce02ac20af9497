/*
 * Runs one query in a transaction of its own and returns its rows; the inner scope ends the
 * statement before the commit, so it does not outlive its transaction.
 */
#include "support/read_rows.h"

#include "db/statement.h"
#include "db/transaction.h"

namespace tillsetup::testing {

std::vector<db::Row> readRows(db::Connection& connection, const std::string& sql) {
    db::Transaction transaction(connection);
    transaction.start();
    std::vector<db::Row> rows;
    {
        db::Statement statement(transaction, sql);
        rows = statement.fetchAll();
    }
    transaction.commit();
    return rows;
}

}  // namespace tillsetup::testing

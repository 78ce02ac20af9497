#pragma once

#include <optional>

#include "db/client_library.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"

namespace tillsetup {

// The components of the local POS database and of the shop's server database. A statement
// component holds the statement of the current unit of work; giving it a new text closes and
// replaces the old one. Transactions are read committed, as every transaction of the layer.
class PosConnections {
public:
    explicit PosConnections(db::ClientLibrary& library);
    PosConnections(const PosConnections&) = delete;
    PosConnections& operator=(const PosConnections&) = delete;

    // Declared before the transactions and statements that use them (destroyed after them).
    db::Connection localConnection;  // the station's local database
    db::Connection shopConnection;   // the shop's server database

    db::Transaction localTransaction;          // every local write
    db::Transaction shopTransaction;           // every server read and update
    db::Transaction shopProcedureTransaction;  // the stored-procedure call

    std::optional<db::Statement> localStatement;
    std::optional<db::Statement> shopStatement;
    std::optional<db::Statement> shopProcedureCall;
};

}  // namespace tillsetup

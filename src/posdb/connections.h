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
    db::Connection OV_CAISSE;  // the station's local database
    db::Connection OV_SERVER;  // the shop's server database

    db::Transaction TR_CAISSE;     // every local write
    db::Transaction TR_Server;     // every server read and update
    db::Transaction TR_Server_PS;  // the stored-procedure call

    std::optional<db::Statement> QR_CAISSE;
    std::optional<db::Statement> QR_Server;
    std::optional<db::Statement> PS_SERVER;
};

}  // namespace tillsetup

#pragma once

#include <memory>
#include <vector>

#include "db/connection.h"
#include "db/transaction.h"

namespace tillsetup {

// The connections to the station's local database on which the long copies' chunks go in
// several at once, each chunk in a transaction of its own. They are opened the first time they
// are asked for, with the parameters of the program's own local connection, and closed with
// this. A chunk's transaction fails at once on a row another chunk's transaction holds instead
// of waiting for it: the chunks commit in their order, so a chunk that waited for a later one
// would wait for ever.
class ChunkLanes {
public:
    // `count` lanes at most; fewer than two is none (the chunks go one after the other on the
    // program's own connection).
    ChunkLanes(db::Connection& local, int count);

    // The lanes' transactions, those that could be opened. None when fewer than
    // two could: a connection refused (the server's limit, say) leaves the copy as it was.
    [[nodiscard]] const std::vector<db::Transaction*>& open();

private:
    struct Lane {
        explicit Lane(db::ClientLibrary& library);
        db::Connection connection;
        db::Transaction transaction;
    };

    db::Connection& local_;
    int count_;
    bool tried_ = false;
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::vector<db::Transaction*> transactions_;
};

}  // namespace tillsetup

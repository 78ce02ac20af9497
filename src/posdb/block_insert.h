#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "db/statement.h"
#include "db/transaction.h"

namespace tillsetup {

// One source row on its way to the local database: its number in the copy and the insert's
// parameter values.
struct PendingRow {
    long long position = 0;
    std::vector<db::Value> params;
};

// Sends the rows of one prepared single-row insert several per round trip: an EXECUTE BLOCK
// whose parameters are declared with the types the server gave the insert's parameters, and
// whose body is the insert once per row. The server runs a block as one statement: when it
// fails, none of its rows stays.
class BlockInsert {
public:
    // Blocks stay under what a Firebird 2.5 server accepts: 64 KB of statement text and of
    // input message.
    static constexpr std::size_t kMaxTextBytes = 65535;
    static constexpr std::size_t kMaxMessageBytes = 65535;
    static constexpr std::size_t kMaxRows = 100;

    BlockInsert(db::Transaction& local, const db::Statement& single);

    // The most rows one block takes; below 2 when blocks cannot carry this insert (a type the
    // layer cannot declare, a row too wide).
    [[nodiscard]] std::size_t rowsPerBlock() const { return rowsPerBlock_; }
    // Inserts the rows (at most rowsPerBlock()) in one round trip. Throws db::Error when the
    // server refuses the block or cannot prepare it.
    void insert(std::span<const PendingRow> rows);
    // The statement of a block of `rows` rows.
    [[nodiscard]] std::string text(std::size_t rows) const;

private:
    db::Statement& statementFor(std::size_t rows);

    db::Transaction& local_;
    const db::Statement& single_;
    std::vector<std::string> declarations_;
    std::size_t rowsPerBlock_ = 0;
    std::map<std::size_t, db::Statement> prepared_;  // one per block size met
};

}  // namespace tillsetup

#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/statement.h"
#include "db/transaction.h"
#include "db/value.h"
#include "posdb/chunk_bounds.h"
#include "posdb/chunk_select.h"
#include "posdb/copy_step.h"
#include "posdb/external_source.h"

namespace tillsetup {

// One chunk copied by the local server itself: one EXECUTE BLOCK that reads the chunk's rows
// from the shop through an external data source and inserts each with the step's insert, its
// parameters replaced by the step's bindings written in SQL (null rules, kinds). Its text is
// constant for the step: the shop's location and account, the bounds and the step's own
// parameters go as parameters. The server runs it as one statement: when it fails, none of
// its rows stays. A chunk that holds more rows than it may (the shop's rows changed since its end
// was found) fails too.
class PulledBlock {
public:
    // None when a column or binding has a type that SQL would convert otherwise than the copy
    // does, or that cannot be declared. `rows` is the select of the chunks' rows in order, prepared
    // on the shop: it gives the columns' names and types.
    [[nodiscard]] static std::optional<PulledBlock> build(
        db::Transaction& local, const db::Statement& insert, const CopyStep& step,
        const db::Statement& rows, const ChunkSelect& select, const ChunkTypes& types);

    // The same block prepared on another connection to the local database. Throws db::Error.
    [[nodiscard]] PulledBlock preparedOn(db::Transaction& local) const;

    // Copies one chunk; gives how many rows it copied. Throws db::Error when the server
    // refuses it.
    long long pull(const ExternalSource& shop, const ChunkBounds& bounds);

    [[nodiscard]] const std::string& text() const { return text_; }

private:
    PulledBlock(db::Transaction& local, std::string text,
                std::vector<std::pair<std::string, db::Value>> sourceParams);

    std::string text_;
    std::vector<std::pair<std::string, db::Value>> sourceParams_;
    db::Statement block_;
};

}  // namespace tillsetup

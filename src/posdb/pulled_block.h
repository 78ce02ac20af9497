#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/statement.h"
#include "db/transaction.h"
#include "db/value.h"
#include "posdb/copy_step.h"
#include "posdb/external_source.h"

namespace tillsetup {

// Where one chunk of rows starts and ends in the step's total order.
struct ChunkBounds {
    db::Value firstKey;        // LK
    db::Value afterTie;        // LT: the chunk starts after the row of (LK, LT) ...
    bool fromFirstKey = true;  // ... or at the first row of key LK
    db::Value lastKey;         // HK
    long long rows = 0;        // N
};

// One chunk copied by the local server itself: one EXECUTE BLOCK that reads the chunk's rows
// from the shop through an external data source and inserts each with the step's insert, its
// parameters replaced by the step's bindings written in SQL (null rules, kinds). Its text is
// constant for the step: the shop's location and account, the bounds and the step's own
// parameters go as parameters. The server runs it as one statement: when it fails, none of
// its rows stays.
class PulledBlock {
public:
    struct Result {
        long long copied = 0;
        db::Value lastKey;
        db::Value lastTie;
    };

    // None when a column or binding has a type that SQL would convert otherwise than the copy
    // does, or that cannot be declared. `rows` is the chunk select prepared on the shop.
    [[nodiscard]] static std::optional<PulledBlock> build(db::Transaction& local,
                                                          const db::Statement& insert,
                                                          const CopyStep& step,
                                                          const db::Statement& rows,
                                                          const std::string& rowsText);

    // Copies one chunk. Throws db::Error when the server refuses it.
    Result pull(const ExternalSource& shop, const ChunkBounds& bounds);

    [[nodiscard]] const std::string& text() const { return text_; }

private:
    PulledBlock(db::Transaction& local, std::string text,
                std::vector<std::pair<std::string, db::Value>> sourceParams);

    std::string text_;
    std::vector<std::pair<std::string, db::Value>> sourceParams_;
    db::Statement block_;
};

}  // namespace tillsetup

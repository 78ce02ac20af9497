#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/statement.h"
#include "db/value.h"
#include "posdb/copy_step.h"

namespace tillsetup {

// Where one chunk of rows starts and ends in the step's total order.
struct ChunkBounds {
    db::Value firstKey;        // LK
    db::Value afterTie;        // LT: the chunk starts after the row of (LK, LT) ...
    bool fromFirstKey = true;  // ... or at the first row of key LK
    db::Value lastKey;         // HK
    db::Value lastTie;         // HT: the chunk ends with the row of (HK, HT) ...
    bool toEnd = false;        // ... or with the last row, of key HK
    long long rows = 0;        // N: the most rows it may hold, those up to the next commit

    // Where the chunk after this one starts.
    [[nodiscard]] ChunkBounds next() const;
};

// The SQL types of a chunk's key and tie-breaker and of the step's own parameters, as the shop's
// server described them for the chunk's rows: the blocks that take them as parameters declare
// them so.
struct ChunkTypes {
    std::string key;
    std::string tie;
    std::vector<std::string> stepParams;  // in the order of the step's source parameters

    // None when a type cannot be declared. `rows` is the chunk select prepared on the shop.
    [[nodiscard]] static std::optional<ChunkTypes> of(const db::Statement& rows,
                                                      const CopyStep& step);
};

}  // namespace tillsetup

#pragma once

#include <optional>

#include "db/statement.h"
#include "db/transaction.h"
#include "posdb/chunk_bounds.h"
#include "posdb/chunk_select.h"
#include "posdb/copy_step.h"

namespace tillsetup {

// Finds where a chunk ends, with one EXECUTE BLOCK on the shop: it walks the keys from the
// chunk's start in the key's own order (an index, no sort) up to the chunk's last row, then
// takes that row's tie-breaker from the rows of its key alone. Its text is constant for the
// step; the start, the size and the step's own parameters go as parameters.
class ChunkEnds {
public:
    // Throws db::Error when the shop's server cannot prepare it.
    ChunkEnds(db::Transaction& shop, const ChunkSelect& select, const ChunkTypes& types,
              const CopyStep& step);

    // The chunk that starts where `start` says and holds `rows` rows, or all that are left
    // when fewer are (toEnd); none when no row is left.
    [[nodiscard]] std::optional<ChunkBounds> find(const ChunkBounds& start, long long rows);

private:
    db::Statement block_;
};

}  // namespace tillsetup

#pragma once

#include <string>

#include "posdb/copy_step.h"

namespace tillsetup {

// A copy step's select cut into chunks that follow its order made total. A chunk holds at most
// :N rows, from key :LK on, after the row whose key and tie-breaker were :LK and :LT (with
// :FROM_LK = 1: from the first row of key :LK), up to key :HK, which an index on the key keeps
// cheap. The rows come with the step's own columns followed by the key and the tie-breaker. Rows
// whose key is null have no place in the chunks: a step with such rows is copied as before. The
// texts are built from the step's own constant statement, never from values.
class ChunkSelect {
public:
    // Throws std::invalid_argument when the select has no FROM (not a step's select).
    ChunkSelect(const SqlLines& source, const ChunkOrder& order);

    // The smallest key.
    [[nodiscard]] std::string firstKey() const;
    // The key of the :N-th row after :LK/:LT in the order of the key; none when fewer remain.
    [[nodiscard]] std::string keyOfRowN() const;
    // The largest key from :LK on.
    [[nodiscard]] std::string lastKey() const;
    // One row when some row's key is null.
    [[nodiscard]] std::string nullKeys() const;
    // The rows of one chunk in the total order.
    [[nodiscard]] std::string rows() const;

private:
    // FROM and WHERE with `condition` added to the step's own.
    [[nodiscard]] std::string filtered(const std::string& condition) const;
    [[nodiscard]] std::string afterLast() const;

    ChunkOrder order_;
    std::string columns_;  // the select list, a bare "*" qualified by its table
    std::string from_;     // "FROM ..." up to the WHERE or ORDER BY
    std::string where_;    // the condition after WHERE, empty without
};

}  // namespace tillsetup

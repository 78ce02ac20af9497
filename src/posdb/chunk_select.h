#pragma once

#include <optional>
#include <string>
#include <vector>

#include "posdb/copy_step.h"

namespace tillsetup {

// A copy step's select cut into chunks that follow its order made total. A chunk starts after
// the row whose key and tie-breaker were :LK and :LT (with :FROM_LK = 1: at the first row of key
// :LK) and ends with the row of :HK and :HT (with :TO_END = 1: with the last row of key :HK, the
// largest); an index on the key keeps it cheap. Rows whose key or tie-breaker is null have no place
// in the chunks: a step with such rows is copied as before. The texts are built from the step's own
// constant statement, never from values.
class ChunkSelect {
public:
    // Throws std::invalid_argument when the select has no FROM (not a step's select).
    ChunkSelect(const SqlLines& source, const ChunkOrder& order);

    // The smallest key.
    [[nodiscard]] std::string firstKey() const;
    // The keys of the rows from the chunk's start on, in the key's order alone.
    [[nodiscard]] std::string keysInOrder() const;
    // The tie-breaker of the :PLACE-th row of key :HK from the chunk's start on, in its order.
    [[nodiscard]] std::string tieOfRowAt() const;
    // One row when some row's key is null; when some row's tie-breaker is.
    [[nodiscard]] std::string nullKeys() const;
    [[nodiscard]] std::string nullTies() const;
    // The rows of one chunk with the step's own columns, in no order: a chunk goes in whole or
    // not at all.
    [[nodiscard]] std::string rows() const;
    // The same rows with only the step's columns at the places `columns` (in its result, whose
    // column names are `names`), in that order; none when the select's list cannot be told
    // apart column by column.
    [[nodiscard]] std::optional<std::string> rowsOf(const std::vector<std::size_t>& columns,
                                                    const std::vector<std::string>& names) const;
    // The same rows in the total order, the key and the tie-breaker after the step's columns.
    [[nodiscard]] std::string rowsInOrder() const;

private:
    // FROM and WHERE with `condition` added to the step's own.
    [[nodiscard]] std::string filtered(const std::string& condition) const;
    [[nodiscard]] std::string afterStart() const;
    // The chunk's rows after :LK/:LT up to :HK/:HT.
    [[nodiscard]] std::string window() const;
    [[nodiscard]] std::string rowsOf(const std::string& list) const;
    [[nodiscard]] std::string anyNull(const std::string& column) const;

    ChunkOrder order_;
    std::string columns_;  // the select list, a bare "*" qualified by its table
    std::string from_;     // "FROM ..." up to the WHERE or ORDER BY
    std::string where_;    // the condition after WHERE, empty without
};

}  // namespace tillsetup

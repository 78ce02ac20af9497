#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "posdb/shop_select.h"

namespace tillsetup {

// A copy step's select cut into chunks that follow its order made total. A chunk starts after
// the row whose key and tie-breaker were :LK and :LT (with :FROM_LK = 1: at the first row of key
// :LK) and ends with the row of :HK and :HT (with :TO_END = 1: with the last row of key :HK, the
// largest); an index on the key keeps it cheap. Rows whose key or tie-breaker is null have no place
// in the chunks: a step with such rows is copied as before. The texts are printed from the step's
// own constant select, never from values.
class ChunkSelect {
public:
    // What the rows in order name their key and tie-breaker, apart from the step's columns.
    static constexpr const char* kKeyColumn = "CHUNK_KEY";
    static constexpr const char* kTieColumn = "CHUNK_TIE";
    // Where the result names `name`; none unless exactly once.
    [[nodiscard]] static std::optional<std::size_t> resultColumn(
        const std::vector<std::string>& names, const std::string& name);

    explicit ChunkSelect(ShopSelect select);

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
    // The same rows with only the step's columns at the places `columns` of its result, whose
    // own columns are named `names`, in that order; none when `names` are not what the select
    // lists.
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

    [[nodiscard]] const ChunkOrder& order() const { return select_.chunkOrder; }

    ShopSelect select_;
};

}  // namespace tillsetup

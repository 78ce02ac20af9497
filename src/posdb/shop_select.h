#pragma once

#include <string>
#include <vector>

#include "posdb/sql_text.h"

namespace tillsetup {

// The order a long copy's rows follow, made total so that it can be read in chunks: the
// step's own sort key (an index on it keeps a chunk cheap) and a tie-breaker unique with it.
struct ChunkOrder {
    std::string key;
    std::string tieBreaker;
    [[nodiscard]] bool empty() const { return key.empty(); }
};

// One column a select lists.
struct SelectedColumn {
    std::string expression;  // as the select lists it
    std::string name;        // the local column it gives
};

// A copy's select on the shop, kept as its parts: the copy's own statement and every statement
// on its chunks are printed from them.
struct ShopSelect {
    std::vector<SelectedColumn> columns{};  // listed, in order
    // The table (its alias) whose every column follows the listed ones, none when empty; alone,
    // it is the select's `*`.
    std::string everyColumnOf{};
    std::string from{};       // with aliases
    std::string where{};      // none when empty
    std::string orderBy{};    // none when empty
    ChunkOrder chunkOrder{};  // set on the long copies: the local server may then pull the rows

    // The select list; with `starNamesTable`, a `*` alone names its table, so that other
    // columns may follow it.
    [[nodiscard]] std::string list(bool starNamesTable = false) const;
    // The copy's own select, line by line.
    [[nodiscard]] SqlLines plain() const;
};

}  // namespace tillsetup

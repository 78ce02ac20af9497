/*
 * Prints the SQL texts that find a chunk's edges and read its rows. Each text goes through
 * filtered(), which joins the step's own FROM and WHERE with one more condition: afterStart()
 * gives the lower edge and window() adds the upper one to it. Key and tie-breaker are compared as
 * a pair, so rows that share a key can be split between two chunks.
 */
#include "posdb/chunk_select.h"

#include <algorithm>
#include <utility>

#include "posdb/chunk_bounds.h"
#include "posdb/sql_text.h"

namespace tillsetup {

namespace {

const std::string kLowKey = marker(ChunkParam::LowKey);
const std::string kLowTie = marker(ChunkParam::LowTie);
const std::string kFromLowKey = marker(ChunkParam::FromLowKey);
const std::string kHighKey = marker(ChunkParam::HighKey);
const std::string kHighTie = marker(ChunkParam::HighTie);
const std::string kToEnd = marker(ChunkParam::ToEnd);

}  // namespace

std::optional<std::size_t> ChunkSelect::resultColumn(const std::vector<std::string>& names,
                                                     const std::string& name) {
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end() || std::find(at + 1, names.end(), name) != names.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(at - names.begin());
}

ChunkSelect::ChunkSelect(ShopSelect select) : select_(std::move(select)) {}

std::string ChunkSelect::filtered(const std::string& condition) const {
    // The step's condition may hold an OR, and AND binds tighter: without the parentheses, "a OR b
    // AND c" would apply the chunk's limit to b alone.
    return "FROM " + select_.from + "\r\nWHERE " +
           (select_.where.empty() ? std::string() : "(" + select_.where + ")\r\nAND ") + condition;
}

std::string ChunkSelect::afterStart() const {
    const std::string& key = order().key;
    // With :LK = 5 and :LT = 3, the row (5, 3) is left out while (5, 4) and (6, 1) are in;
    // :FROM_LK = 1 lets in all rows of key 5.
    return key + " >= " + kLowKey + " AND (" + kFromLowKey + " = 1 OR " + key + " > " + kLowKey +
           " OR " + order().tieBreaker + " > " + kLowTie + ")";
}

std::string ChunkSelect::anyNull(const std::string& column) const {
    return "SELECT FIRST 1 1 " + filtered(column + " IS NULL");
}

std::string ChunkSelect::firstKey() const {
    const std::string& key = order().key;
    return "SELECT " + key + " " + filtered(key + " IS NOT NULL") + "\r\nORDER BY " + key +
           "\r\nROWS 1";
}

std::string ChunkSelect::keysInOrder() const {
    // Only the key's own order: an index on it gives the rows without a sort.
    const std::string& key = order().key;
    return "SELECT " + key + " " + filtered(afterStart()) + "\r\nORDER BY " + key;
}

std::string ChunkSelect::tieOfRowAt() const {
    const std::string& tie = order().tieBreaker;
    // PLACE is a variable of the block that ChunkEnds builds around this text. The start condition
    // stays in because a chunk may start and end within one key, and the places then count only
    // from its start.
    return "SELECT " + tie + " " +
           filtered(afterStart() + " AND " + order().key + " = " + kHighKey) + "\r\nORDER BY " +
           tie + "\r\nROWS :PLACE TO :PLACE";
}

std::string ChunkSelect::nullKeys() const {
    return anyNull(order().key);
}

std::string ChunkSelect::nullTies() const {
    return anyNull(order().tieBreaker);
}

std::string ChunkSelect::window() const {
    const std::string& key = order().key;
    return afterStart() + " AND " + key + " <= " + kHighKey + " AND (" + kToEnd + " = 1 OR " + key +
           " < " + kHighKey + " OR " + order().tieBreaker + " <= " + kHighTie + ")";
}

std::string ChunkSelect::rows() const {
    return rowsOf(select_.list(true));
}

std::optional<std::string> ChunkSelect::rowsOf(const std::vector<std::size_t>& columns,
                                               const std::vector<std::string>& names) const {
    // The listed columns come first, then those of the table the select reads whole.
    const std::size_t listed = select_.columns.size();
    const bool star = !select_.everyColumnOf.empty();
    // The names are checked by number alone: without a star the result has just the listed
    // columns, with one it may have more, and those are read from the starred table.
    if (columns.empty() || names.size() < listed || (!star && names.size() != listed)) {
        return std::nullopt;
    }
    std::string list;
    for (const std::size_t taken : columns) {
        if (taken >= names.size()) {
            return std::nullopt;
        }
        list += (list.empty() ? "" : ", ") +
                (taken < listed ? select_.columns[taken].expression
                                : select_.everyColumnOf + "." + sqlQuoted(names[taken], '"'));
    }
    return rowsOf(list);
}

std::string ChunkSelect::rowsOf(const std::string& list) const {
    return "SELECT " + list + "\r\n" + filtered(window());
}

std::string ChunkSelect::rowsInOrder() const {
    // Named apart, so that the order cannot be taken for a column of the step's own.
    return rowsOf(select_.list(true) + ", " + order().key + " AS " + kKeyColumn + ", " +
                  order().tieBreaker + " AS " + kTieColumn) +
           "\r\nORDER BY " + kKeyColumn + ", " + kTieColumn;
}

}  // namespace tillsetup

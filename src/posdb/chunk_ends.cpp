#include "posdb/chunk_ends.h"

#include <string>

#include "db/error.h"

namespace tillsetup {

namespace {

std::string endsBlock(const ChunkSelect& select, const ChunkTypes& types, const CopyStep& step) {
    std::string sql = "EXECUTE BLOCK (LK " + types.key + " = ?, LT " + types.tie +
                      " = ?, FROM_LK INTEGER = ?, N BIGINT = ?";
    // The step's own parameters keep their names: its select names them so.
    for (std::size_t i = 0; i < step.sourceParams.size(); ++i) {
        sql += ", " + step.sourceParams[i].first + " " + types.stepParams[i] + " = ?";
    }
    sql += ")\r\nRETURNS (FOUND BIGINT, HK " + types.key + ", HT " + types.tie + ")\r\nAS\r\n";
    sql += "DECLARE K " + types.key + ";\r\n";
    // BEFORE: the rows before the last row's key; PLACE: that row's place among its key's.
    sql += "DECLARE BEFORE BIGINT = 0;\r\nDECLARE PLACE BIGINT;\r\nBEGIN\r\nFOUND = 0;\r\n";
    sql += "FOR " + select.keysInOrder() + "\r\nINTO :K DO\r\nBEGIN\r\n";
    sql += "IF (FOUND = 0 OR K <> HK) THEN\r\nBEGIN\r\nBEFORE = FOUND;\r\nHK = K;\r\nEND\r\n";
    sql += "FOUND = FOUND + 1;\r\nIF (FOUND = N) THEN LEAVE;\r\nEND\r\n";
    sql += "IF (FOUND = N) THEN\r\nBEGIN\r\nPLACE = N - BEFORE;\r\n";
    sql += select.tieOfRowAt() + "\r\nINTO :HT;\r\nEND\r\nSUSPEND;\r\nEND";
    return sql;
}

}  // namespace

ChunkEnds::ChunkEnds(db::Transaction& shop, const ChunkSelect& select, const ChunkTypes& types,
                     const CopyStep& step)
    : block_(shop, endsBlock(select, types, step), db::ParamStyle::Positional) {
    for (std::size_t i = 0; i < step.sourceParams.size(); ++i) {
        block_.setAt(4 + i, step.sourceParams[i].second);
    }
}

std::optional<ChunkBounds> ChunkEnds::find(const ChunkBounds& start, long long rows) {
    block_.setAt(0, start.firstKey);
    block_.setAt(1, start.afterTie);
    block_.setAt(2, std::int64_t{start.fromFirstKey ? 1 : 0});
    block_.setAt(3, std::int64_t{rows});
    // A block that returns values is a select of one row.
    block_.open();
    if (!block_.fetch()) {
        throw db::Error("The search for the chunk's end gave no result");
    }
    const db::Row& out = block_.row();
    const long long found = db::toInteger(out.value(std::size_t{0}));
    ChunkBounds bounds = start;
    bounds.lastKey = out.value(std::size_t{1});
    bounds.lastTie = out.value(std::size_t{2});
    bounds.toEnd = found < rows;
    bounds.rows = rows;
    block_.close();
    if (found == 0) {
        return std::nullopt;
    }
    return bounds;
}

}  // namespace tillsetup

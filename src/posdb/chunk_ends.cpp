#include "posdb/chunk_ends.h"

#include <string>

#include "db/error.h"

namespace tillsetup {

namespace {

std::string endsBlock(const ChunkSelect& select, const ChunkTypes& types, const CopyStep& step) {
    std::string sql = "EXECUTE BLOCK (";
    for (const auto& param : kChunkParams) {
        if (param.placesStart) {
            sql += std::string(param.name) + " " + types.declared(param.param) + " = ?, ";
        }
    }
    sql += "N BIGINT = ?";
    // The step's own parameters keep their names: its select names them so.
    for (std::size_t i = 0; i < step.sourceParams.size(); ++i) {
        sql += ", " + step.sourceParams[i].first + " " + types.stepParams[i] + " = ?";
    }
    const std::string lastKey = nameOf(ChunkParam::HighKey);
    sql += ")\r\nRETURNS (FOUND BIGINT, " + lastKey + " " + types.key + ", " +
           nameOf(ChunkParam::HighTie) + " " + types.tie + ")\r\nAS\r\n";
    sql += "DECLARE K " + types.key + ";\r\n";
    // BEFORE: the rows before the last row's key; PLACE: that row's place among its key's.
    sql += "DECLARE BEFORE BIGINT = 0;\r\nDECLARE PLACE BIGINT;\r\nBEGIN\r\nFOUND = 0;\r\n";
    sql += "FOR " + select.keysInOrder() + "\r\nINTO :K DO\r\nBEGIN\r\n";
    sql += "IF (FOUND = 0 OR K <> " + lastKey + ") THEN\r\nBEGIN\r\nBEFORE = FOUND;\r\n" + lastKey +
           " = K;\r\nEND\r\n";
    sql += "FOUND = FOUND + 1;\r\nIF (FOUND = N) THEN LEAVE;\r\nEND\r\n";
    sql += "IF (FOUND = N) THEN\r\nBEGIN\r\nPLACE = N - BEFORE;\r\n";
    sql += select.tieOfRowAt() + "\r\nINTO " + marker(ChunkParam::HighTie) +
           ";\r\nEND\r\nSUSPEND;\r\nEND";
    return sql;
}

// Where the block takes each parameter that places the chunk's start, then the rows it holds.
std::size_t startParams() {
    std::size_t count = 0;
    for (const auto& param : kChunkParams) {
        count += param.placesStart ? 1 : 0;
    }
    return count;
}

}  // namespace

ChunkEnds::ChunkEnds(db::Transaction& shop, const ChunkSelect& select, const ChunkTypes& types,
                     const CopyStep& step)
    : block_(shop, endsBlock(select, types, step), db::ParamStyle::Positional) {
    std::size_t position = startParams() + 1;
    for (const auto& [name, value] : step.sourceParams) {
        block_.setAt(position++, value);
    }
}

std::optional<ChunkBounds> ChunkEnds::find(const ChunkBounds& start, long long rows) {
    std::size_t position = 0;
    for (const auto& param : kChunkParams) {
        if (param.placesStart) {
            block_.setAt(position++, start.valueOf(param.param));
        }
    }
    block_.setAt(position, std::int64_t{rows});
    // A block that returns values is a select of one row.
    block_.open();
    if (!block_.fetch()) {
        throw db::Error("The search for the chunk's end gave no result");
    }
    const db::Row& out = block_.row();
    const long long found = db::toInteger(out.value(std::size_t{0}));
    ChunkBounds bounds = start;
    bounds.lastKey = out.value(nameOf(ChunkParam::HighKey));
    bounds.lastTie = out.value(nameOf(ChunkParam::HighTie));
    bounds.toEnd = found < rows;
    bounds.rows = rows;
    block_.close();
    if (found == 0) {
        return std::nullopt;
    }
    return bounds;
}

}  // namespace tillsetup

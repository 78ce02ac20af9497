#include "posdb/chunk_bounds.h"

namespace tillsetup {

ChunkBounds ChunkBounds::next() const {
    ChunkBounds next;
    next.firstKey = lastKey;
    next.afterTie = lastTie;
    next.fromFirstKey = false;
    return next;
}

std::optional<ChunkTypes> ChunkTypes::of(const db::Statement& rows, const CopyStep& step) {
    const auto types = rows.outputTypes();
    if (types.size() < 3) {
        return std::nullopt;
    }
    // The step's columns, then the key and the tie-breaker.
    const auto key = db::declaration(types[types.size() - 2]);
    const auto tie = db::declaration(types.back());
    if (!key || !tie) {
        return std::nullopt;
    }
    ChunkTypes chunk{*key, *tie, {}};
    const auto inputs = rows.inputTypes();
    for (const auto& [name, value] : step.sourceParams) {
        const auto type = db::declaration(inputs.at(rows.positionsOf(name).front()));
        if (!type) {
            return std::nullopt;
        }
        chunk.stepParams.push_back(*type);
    }
    return chunk;
}

}  // namespace tillsetup

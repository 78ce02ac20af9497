/*
 * Describes a chunk of rows by where it starts and ends in the order of key and tie-breaker, and
 * supplies what statements need to take those places as parameters: names, values and declared
 * types. nameOf, valueOf and declared all go by ChunkParam, so a new parameter needs a case in
 * both switches and its own place in kChunkParams.
 */
#include "posdb/chunk_bounds.h"

#include "posdb/chunk_select.h"

namespace tillsetup {

// nameOf finds a parameter at its own place.
static_assert([] {
    for (std::size_t i = 0; i < kChunkParams.size(); ++i) {
        if (static_cast<std::size_t>(kChunkParams[i].param) != i) {
            return false;
        }
    }
    return true;
}());

std::string nameOf(ChunkParam param) {
    return kChunkParams.at(static_cast<std::size_t>(param)).name;
}

std::string marker(ChunkParam param) {
    return ":" + nameOf(param);
}

// A chunk that ended at key 7, tie 3 is followed by one starting after (7, 3). The end, toEnd and
// rows keep their defaults in the result, so they still have to be set.
ChunkBounds ChunkBounds::next() const {
    ChunkBounds next;
    next.firstKey = lastKey;
    next.afterTie = lastTie;
    next.fromFirstKey = false;
    return next;
}

db::Value ChunkBounds::valueOf(ChunkParam param) const {
    switch (param) {
        case ChunkParam::LowKey:
            return firstKey;
        case ChunkParam::LowTie:
            return afterTie;
        case ChunkParam::FromLowKey:
            // The flags travel as 1 or 0 to match the INTEGER that ChunkTypes::declared gives
            // them.
            return std::int64_t{fromFirstKey ? 1 : 0};
        case ChunkParam::HighKey:
            return lastKey;
        case ChunkParam::HighTie:
            return lastTie;
        case ChunkParam::ToEnd:
            return std::int64_t{toEnd ? 1 : 0};
    }
    return db::Value{};
}

std::optional<ChunkTypes> ChunkTypes::of(const db::Statement& rows, const CopyStep& step) {
    const auto names = rows.columnNames();
    const auto types = rows.outputTypes();
    const auto key = ChunkSelect::resultColumn(names, ChunkSelect::kKeyColumn);
    const auto tie = ChunkSelect::resultColumn(names, ChunkSelect::kTieColumn);
    if (!key || !tie) {
        return std::nullopt;
    }
    const auto keyType = db::declaration(types[*key]);
    const auto tieType = db::declaration(types[*tie]);
    if (!keyType || !tieType) {
        return std::nullopt;
    }
    ChunkTypes chunk{*keyType, *tieType, {}};
    const auto inputs = rows.inputTypes();
    for (const auto& [name, value] : step.sourceParams) {
        // A parameter may stand at several positions; the type at the first is the one declared.
        // Each source parameter must occur in rows, since front needs at least one position.
        const auto type = db::declaration(inputs.at(rows.positionsOf(name).front()));
        if (!type) {
            return std::nullopt;
        }
        chunk.stepParams.push_back(*type);
    }
    return chunk;
}

std::string ChunkTypes::declared(ChunkParam param) const {
    switch (param) {
        case ChunkParam::LowKey:
        case ChunkParam::HighKey:
            return key;
        case ChunkParam::LowTie:
        case ChunkParam::HighTie:
            return tie;
        case ChunkParam::FromLowKey:
        case ChunkParam::ToEnd:
            return "INTEGER";
    }
    return {};
}

}  // namespace tillsetup

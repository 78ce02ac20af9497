#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "db/statement.h"
#include "db/value.h"
#include "posdb/copy_step.h"

namespace tillsetup {

// The parameters that place a chunk in the step's total order.
enum class ChunkParam { LowKey, LowTie, FromLowKey, HighKey, HighTie, ToEnd };

struct ChunkParamName {
    ChunkParam param;
    const char* name;  // as every statement on the chunks names it
    bool placesStart;  // known before the chunk's end is found
};

// Every chunk parameter, in the order the blocks that take them declare them.
inline constexpr std::array<ChunkParamName, 6> kChunkParams = {{
    {ChunkParam::LowKey, "LK", true},
    {ChunkParam::LowTie, "LT", true},
    {ChunkParam::FromLowKey, "FROM_LK", true},
    {ChunkParam::HighKey, "HK", false},
    {ChunkParam::HighTie, "HT", false},
    {ChunkParam::ToEnd, "TO_END", false},
}};

[[nodiscard]] std::string nameOf(ChunkParam param);
// The parameter as a statement reads it: ":LK".
[[nodiscard]] std::string marker(ChunkParam param);

// Where one chunk of rows starts and ends in the step's total order.
struct ChunkBounds {
    db::Value firstKey;        // LK
    db::Value afterTie;        // LT: the chunk starts after the row of (LK, LT) ...
    bool fromFirstKey = true;  // ... or at the first row of key LK
    db::Value lastKey;         // HK
    db::Value lastTie;         // HT: the chunk ends with the row of (HK, HT) ...
    bool toEnd = false;        // ... or with the last row, of key HK
    long long rows = 0;        // N: the most rows it may hold, those up to the next commit

    // Where the chunk after this one starts.
    [[nodiscard]] ChunkBounds next() const;
    // What the parameter takes for this chunk.
    [[nodiscard]] db::Value valueOf(ChunkParam param) const;
};

// The SQL types of a chunk's key and tie-breaker and of the step's own parameters, as the shop's
// server described them for the chunk's rows: the blocks that take them as parameters declare
// them so.
struct ChunkTypes {
    std::string key;
    std::string tie;
    std::vector<std::string> stepParams;  // in the order of the step's source parameters

    // None when a type cannot be declared. `rows` is the chunk select in order prepared on the
    // shop.
    [[nodiscard]] static std::optional<ChunkTypes> of(const db::Statement& rows,
                                                      const CopyStep& step);
    // How a block declares the parameter.
    [[nodiscard]] std::string declared(ChunkParam param) const;
};

}  // namespace tillsetup

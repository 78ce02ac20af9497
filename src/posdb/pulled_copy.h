#pragma once

#include <optional>

#include "core/work_progress.h"
#include "db/statement.h"
#include "posdb/chunk_ends.h"
#include "posdb/chunk_lanes.h"
#include "posdb/connections.h"
#include "posdb/copy_step.h"
#include "posdb/external_source.h"
#include "posdb/insert_queue.h"
#include "posdb/pulled_block.h"

namespace tillsetup {

// A long copy step whose rows the local server pulls from the shop itself, one chunk per commit
// window, in the step's order made total. The shop finds where each chunk ends (the next one
// while this one goes in) and the program commits between chunks where the row-by-row copy
// commits. A chunk the server refuses was undone whole; its rows then go again one by one, in
// the total order, as the row-by-row copy sends them, so that the failing row meets the step's
// rule and message exactly as there. The window moves and repaints per chunk, and keeps painting
// while a chunk runs. With lanes, the chunks go in several at once (ParallelChunks) until one
// does not go in whole; from that chunk on, one after the other as above.
class PulledCopy {
public:
    PulledCopy(PosConnections& connections, WorkProgress& work, const ExternalSource& shop,
               ChunkLanes* lanes = nullptr);

    // Copies the step's rows with `insert` (prepared on localTransaction), both transactions
    // started. False, having inserted nothing, when the step's rows cannot be pulled (a null key, a
    // type SQL would convert otherwise): the caller copies them as before. Throws what ends the
    // step.
    bool run(const CopyStep& step, db::Statement& insert);

private:
    // Where the rows the lanes did not copy start; none when they copied every row.
    std::optional<ChunkBounds> copyOnLanes(const PulledBlock& block, const ChunkBounds& start,
                                           ChunkEnds& ends, InsertQueue& queue);

    PosConnections& connections_;
    WorkProgress& work_;
    const ExternalSource& shop_;
    ChunkLanes* lanes_;
};

}  // namespace tillsetup

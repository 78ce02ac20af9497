#pragma once

#include <deque>
#include <future>
#include <optional>
#include <vector>

#include "core/work_progress.h"
#include "db/transaction.h"
#include "posdb/chunk_bounds.h"
#include "posdb/chunk_ends.h"
#include "posdb/external_source.h"
#include "posdb/insert_queue.h"
#include "posdb/pulled_block.h"

namespace tillsetup {

// A pulled copy's chunks, several at once, each on a local connection of its own. The shop
// finds where each chunk ends, one after the other, as if the chunks before it went in whole;
// each goes into its lane's own transaction, and they are committed strictly in their order,
// each where the one-connection copy commits. The first chunk that does not go in whole
// (refused, holding other than the rows found, meeting a row of another chunk, its commit
// refused) is rolled back with every chunk after it: the database then holds what the
// one-connection copy had committed before that chunk, and the copy goes on from there as
// before. Only the calling thread touches the window; it stays painted while the chunks run.
class ParallelChunks {
public:
    // Prepares the step's block on each lane, starting its transaction. Throws db::Error.
    ParallelChunks(const std::vector<db::Transaction*>& lanes, const PulledBlock& block,
                   const ExternalSource& shop, WorkProgress& work);
    // Waits for the chunks still running and rolls them back; no lane is left active.
    ~ParallelChunks();
    ParallelChunks(const ParallelChunks&) = delete;
    ParallelChunks& operator=(const ParallelChunks&) = delete;

    // Copies the chunks from `start` on, the queue standing at a commit point. Gives the chunk
    // where the rows not copied start; none once every row went in. Throws what ends the step.
    std::optional<ChunkBounds> run(const ChunkBounds& start, ChunkEnds& ends, InsertQueue& queue);

private:
    struct Lane {
        db::Transaction& transaction;
        PulledBlock block;
    };
    struct InFlight {
        ChunkBounds chunk;
        Lane* lane;
        std::future<long long> copied;
    };

    void launch(const ChunkBounds& chunk);
    // Whether the chunk went in whole, as the queue's next rows up to its commit (or its last
    // ones), and was committed; otherwise it was rolled back. Gives its rows in `copied`. A
    // refused commit the step's rule does not skip ends the step, as on one connection.
    bool settle(InFlight& chunk, const InsertQueue& queue, long long& copied);
    // Waits for every chunk in flight and rolls it back.
    void abandon(bool painting) noexcept;

    const ExternalSource& shop_;
    WorkProgress& work_;
    std::vector<Lane> lanes_;
    std::vector<Lane*> idle_;
    std::deque<InFlight> flying_;  // in the chunks' order
};

}  // namespace tillsetup

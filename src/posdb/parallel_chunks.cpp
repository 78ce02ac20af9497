#include "posdb/parallel_chunks.h"

#include "core/work_stopped.h"
#include "db/error.h"
#include "posdb/painted_wait.h"

namespace tillsetup {

ParallelChunks::ParallelChunks(const std::vector<db::Transaction*>& lanes, const PulledBlock& block,
                               const ExternalSource& shop, WorkProgress& work)
    : shop_(shop), work_(work) {
    lanes_.reserve(lanes.size());  // the idle list points into it
    for (db::Transaction* transaction : lanes) {
        // The server prepares a block only within a transaction.
        if (!transaction->active()) {
            transaction->start();
        }
        lanes_.push_back(Lane{*transaction, block.preparedOn(*transaction)});
    }
    for (Lane& lane : lanes_) {
        idle_.push_back(&lane);
    }
}

ParallelChunks::~ParallelChunks() {
    abandon(false);
    for (Lane& lane : lanes_) {
        lane.transaction.rollbackQuietly();  // those that held no chunk
    }
}

void ParallelChunks::launch(const ChunkBounds& chunk) {
    Lane* lane = idle_.back();
    idle_.pop_back();
    flying_.push_back(InFlight{chunk, lane, std::async(std::launch::async, [this, lane, chunk] {
                                   if (!lane->transaction.active()) {
                                       lane->transaction.start();
                                   }
                                   return lane->block.pull(shop_, chunk);
                               })});
}

bool ParallelChunks::settle(InFlight& chunk, const InsertQueue& queue, long long& copied) {
    db::Transaction& transaction = chunk.lane->transaction;
    try {
        copied = paintedGet(work_, chunk.copied);
    } catch (const db::Error&) {
        // Undone whole; the one-connection copy meets it again and handles it as it always did.
        transaction.rollbackQuietly();
        return false;
    }
    const long long due = queue.rowsUntilCommit();
    if (copied != due && !(chunk.chunk.toEnd && copied < due)) {
        transaction.rollbackQuietly();  // the shop's rows changed since the chunk was found
        return false;
    }
    try {
        transaction.commit();
        return true;
    } catch (const db::Error& error) {
        // Its rows are discarded, as the next unit of work discards them on one connection.
        transaction.rollbackQuietly();
        if (!queue.skips(error)) {
            throw;
        }
        return false;
    }
}

void ParallelChunks::abandon(bool painting) noexcept {
    for (InFlight& chunk : flying_) {
        try {
            if (painting) {
                paintedGet(work_, chunk.copied);
            } else {
                chunk.copied.get();
            }
        } catch (...) {
            // Rolled back whatever it was.
        }
        chunk.lane->transaction.rollbackQuietly();
        idle_.push_back(chunk.lane);
    }
    flying_.clear();
}

std::optional<ChunkBounds> ParallelChunks::run(const ChunkBounds& start, ChunkEnds& ends,
                                               InsertQueue& queue) {
    // Every chunk but the last ends at a commit point, so each holds the rows between two.
    const long long window = queue.rowsUntilCommit();
    std::optional<ChunkBounds> next = ends.find(start, window);
    ChunkBounds rest = start;
    bool searchFailed = false;
    for (;;) {
        // A stop starts no further chunk; those in flight are waited for and undone.
        processMessagesOrStop(work_);
        while (next && !idle_.empty()) {
            launch(*next);
            if (next->toEnd) {
                next.reset();
                break;
            }
            try {
                next = ends.find(next->next(), window);
            } catch (const db::Error&) {
                // Searched again once the chunks before it are in, where a failure ends the step.
                next.reset();
                searchFailed = true;
            }
        }
        if (flying_.empty()) {
            return searchFailed ? std::optional<ChunkBounds>(rest) : std::nullopt;
        }
        InFlight oldest = std::move(flying_.front());
        flying_.pop_front();
        long long copied = 0;
        const bool whole = settle(oldest, queue, copied);
        idle_.push_back(oldest.lane);
        if (!whole) {
            // What was found after it assumed that it went in whole.
            abandon(true);
            return oldest.chunk;
        }
        queue.pulledAndCommitted(copied);
        if (oldest.chunk.toEnd) {
            return std::nullopt;
        }
        rest = oldest.chunk.next();
    }
}

}  // namespace tillsetup

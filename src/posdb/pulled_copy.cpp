#include "posdb/pulled_copy.h"

#include "db/error.h"
#include "posdb/chunk_ends.h"
#include "posdb/chunk_select.h"
#include "posdb/insert_queue.h"
#include "posdb/painted_wait.h"
#include "posdb/parallel_chunks.h"
#include "posdb/pulled_block.h"
#include "posdb/source_reader.h"

namespace tillsetup {

namespace {

// A statement on the shop with the step's own parameters and the chunk's bounds, those it has.
class ShopQuery {
public:
    ShopQuery(db::Transaction& shop, const std::string& sql, const CopyStep& step)
        : statement_(shop, sql) {
        for (const auto& [name, value] : step.sourceParams) {
            statement_.set(name, value);
        }
    }

    db::Statement& with(const ChunkBounds& bounds) {
        for (const auto& param : kChunkParams) {
            if (statement_.hasParam(param.name)) {
                statement_.set(param.name, bounds.valueOf(param.param));
            }
        }
        return statement_;
    }

    // The first column of the first row; none without a row.
    std::optional<db::Value> first() {
        statement_.open();
        if (!statement_.fetch()) {
            return std::nullopt;
        }
        db::Value value = statement_.row().value(std::size_t{0});
        statement_.close();
        return value;
    }

    db::Statement& statement() { return statement_; }

private:
    db::Statement statement_;
};

// Nothing of a refused chunk stayed: its rows go again one by one, read by the program in the
// total order.
void replay(db::Statement& chunk, InsertQueue& queue) {
    chunk.open();
    SourceReader reader(chunk);
    while (const db::Row* row = reader.next()) {
        queue.add(*row);
    }
    queue.finish();
}

}  // namespace

PulledCopy::PulledCopy(PosConnections& connections, WorkProgress& work, const ExternalSource& shop,
                       ChunkLanes* lanes)
    : connections_(connections), work_(work), shop_(shop), lanes_(lanes) {}

std::optional<ChunkBounds> PulledCopy::copyOnLanes(const PulledBlock& block,
                                                   const ChunkBounds& start, ChunkEnds& ends,
                                                   InsertQueue& queue) {
    if (lanes_ == nullptr || lanes_->open().empty()) {
        return start;
    }
    std::optional<ParallelChunks> chunks;
    try {
        chunks.emplace(lanes_->open(), block, shop_, work_);
    } catch (const db::Error&) {
        return start;  // a lane that cannot prepare the block: one after the other
    }
    return chunks->run(start, ends, queue);
}

bool PulledCopy::run(const CopyStep& step, db::Statement& insert) {
    const ChunkSelect select(step.source);
    db::Transaction& shop = connections_.shopTransaction;
    if (ShopQuery(shop, select.nullKeys(), step).first() ||
        ShopQuery(shop, select.nullTies(), step).first()) {
        return false;
    }
    ShopQuery rowsInOrder(shop, select.rowsInOrder(), step);
    const auto types = ChunkTypes::of(rowsInOrder.statement(), step);
    if (!types) {
        return false;
    }
    auto block = PulledBlock::build(connections_.localTransaction, insert, step,
                                    rowsInOrder.statement(), select, *types);
    if (!block) {
        return false;
    }
    ChunkEnds ends(shop, select, *types, step);
    InsertQueue queue(step, insert, connections_.localTransaction, work_, InsertMode::RowByRow);

    const auto firstKey = ShopQuery(shop, select.firstKey(), step).first();
    if (!firstKey) {
        return true;  // no rows
    }
    ChunkBounds first;
    first.firstKey = *firstKey;
    const auto start = copyOnLanes(*block, first, ends, queue);
    if (!start) {
        return true;
    }
    // The rows between two commits: what a chunk after a chunk that went in whole holds.
    const long long window = queue.rowsUntilCommit();
    auto chunk = ends.find(*start, window);
    while (chunk) {
        // The shop finds where the next chunk ends while the local server copies this one.
        std::optional<ChunkBounds> ahead;
        bool aheadFound = false;
        const auto findAhead = [&] {
            if (chunk->toEnd) {
                return;
            }
            try {
                ahead = ends.find(chunk->next(), window);
                aheadFound = true;
            } catch (const db::Error&) {
                // Found again below, where a failure ends the step.
            }
        };
        std::optional<long long> copied;
        try {
            copied = whilePainting(
                work_, [&] { return block->pull(shop_, *chunk); }, findAhead);
        } catch (const db::Error&) {
            // Nothing of the chunk stayed.
        }
        if (copied) {
            queue.pulled(*copied);
        } else {
            replay(rowsInOrder.with(*chunk), queue);
        }
        if (chunk->toEnd) {
            return true;
        }
        const long long rows = queue.rowsUntilCommit();
        chunk = copied && aheadFound && rows == window ? std::move(ahead)
                                                       : ends.find(chunk->next(), rows);
    }
    return true;
}

}  // namespace tillsetup

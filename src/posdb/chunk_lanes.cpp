/*
 * Opens up to `count_` connections to the local database, once, and hands out a pointer to each
 * one's transaction; the first refused connection ends the tries.
 */
#include "posdb/chunk_lanes.h"

#include "db/error.h"

namespace tillsetup {

ChunkLanes::Lane::Lane(db::ClientLibrary& library)
    : connection(library), transaction(connection, db::TransactionOptions{.wait = false}) {}

ChunkLanes::ChunkLanes(db::Connection& local, int count) : local_(local), count_(count) {}

const std::vector<db::Transaction*>& ChunkLanes::open() {
    if (tried_ || count_ < 2) {
        return transactions_;
    }
    tried_ = true;
    for (int i = 0; i < count_; ++i) {
        auto lane = std::make_unique<Lane>(local_.library());
        try {
            lane->connection.connect(local_.params());
        } catch (const db::Error&) {
            break;
        }
        // The pointer stays good while lanes_ grows, because each lane lives on the heap behind
        // its unique_ptr.
        transactions_.push_back(&lane->transaction);
        lanes_.push_back(std::move(lane));
    }
    if (transactions_.size() < 2) {
        transactions_.clear();
        lanes_.clear();
    }
    return transactions_;
}

}  // namespace tillsetup

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "db/row.h"
#include "db/statement.h"

namespace tillsetup {

// Fetches an open select's rows on a thread of its own, a few chunks ahead of the caller: the
// shop's server reads and sends the next rows while the caller's rows go into the local
// database. Rows come out in their order; a failure to fetch comes out where its row would
// have, after every row fetched before it. The statement belongs to the reader from
// construction to destruction; nothing else may use its connection meanwhile.
class SourceReader {
public:
    static constexpr std::size_t kChunkRows = 256;
    static constexpr std::size_t kChunksAhead = 2;

    explicit SourceReader(db::Statement& source);
    // Stops fetching (after the fetch under way) and waits for the thread.
    ~SourceReader();
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    // The next row, valid until the next call; nullptr after the last. Throws what fetching it
    // threw.
    const db::Row* next();

private:
    void read();
    // Hands a chunk over, waiting for room; false when the reader is to stop.
    bool deliver(std::vector<db::Row>& chunk, bool last, std::exception_ptr failure);

    db::Statement& source_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<db::Row>> ready_;
    bool ended_ = false;
    std::exception_ptr failure_;
    std::atomic<bool> stopping_ = false;
    std::vector<db::Row> current_;  // the caller's chunk
    std::size_t next_ = 0;
    std::thread thread_;  // last: starts once everything above is there
};

}  // namespace tillsetup

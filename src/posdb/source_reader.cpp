/*
 * A producer thread fetches rows into chunks of up to 256, and next() hands them to the caller one
 * by one. ready_, ended_ and failure_ pass between the two under mutex_, while current_ and next_
 * belong to the caller alone. One condition variable serves both waits, for room and for rows.
 */
#include "posdb/source_reader.h"

#include <utility>

namespace tillsetup {

SourceReader::SourceReader(db::Statement& source) : source_(source), thread_([this] { read(); }) {}

SourceReader::~SourceReader() {
    {
        // Set under the mutex so that deliver() cannot test the flag, miss the change and then
        // sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SourceReader::read() {
    std::vector<db::Row> chunk;
    chunk.reserve(kChunkRows);
    try {
        while (!stopping_) {
            const bool fetched = source_.fetch();
            if (fetched) {
                chunk.push_back(source_.takeRow());
            }
            // 600 rows go over as 256, 256 and 88; with 512, a third delivery carries no rows and
            // only marks the end.
            if ((!fetched || chunk.size() == kChunkRows) && !deliver(chunk, !fetched, nullptr)) {
                return;
            }
            if (!fetched) {
                return;
            }
        }
    } catch (...) {
        // Nothing is ignored: whatever the fetch threw is rethrown on the copy's thread.
        deliver(chunk, true, std::current_exception());
    }
}

bool SourceReader::deliver(std::vector<db::Row>& chunk, bool last, std::exception_ptr failure) {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopping_ || ready_.size() < kChunksAhead; });
        if (stopping_) {
            return false;
        }
        if (!chunk.empty()) {
            ready_.push_back(std::exchange(chunk, {}));
        }
        ended_ = last;
        failure_ = std::move(failure);
    }
    changed_.notify_all();
    chunk.reserve(kChunkRows);
    return true;
}

const db::Row* SourceReader::next() {
    if (next_ < current_.size()) {
        return &current_[next_++];
    }
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !ready_.empty() || ended_; });
        // ended_ can be set while chunks still wait, so the end or the failure counts only once
        // they are used up. A failure is thrown once; calls after it return nullptr.
        if (ready_.empty()) {
            if (failure_) {
                std::rethrow_exception(std::exchange(failure_, nullptr));
            }
            return nullptr;
        }
        current_ = std::move(ready_.front());
        ready_.pop_front();
    }
    changed_.notify_all();
    // Row 0 is returned now, so the next call starts at 1; deliver() queues no empty chunk, so
    // front() exists.
    next_ = 1;
    return &current_.front();
}

}  // namespace tillsetup

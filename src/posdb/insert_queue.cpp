#include "posdb/insert_queue.h"

#include <algorithm>
#include <span>

#include "core/work_stopped.h"
#include "db/error.h"

namespace tillsetup {

namespace {

// Firebird's codes for a row that a unique or primary key rejects.
constexpr std::intptr_t kUniqueKeyViolation = 335544665;
constexpr std::intptr_t kDuplicateInUniqueIndex = 335544349;

bool isDuplicate(const db::Error& error) {
    return error.gdsCode() == kUniqueKeyViolation || error.gdsCode() == kDuplicateInUniqueIndex;
}

}  // namespace

InsertQueue::InsertQueue(const CopyStep& step, db::Statement& single, db::Transaction& local,
                         WorkProgress& work, InsertMode mode)
    : step_(step),
      single_(single),
      work_(work),
      binder_(single, step.bindings),
      commits_(step.commit, local, work) {
    if (mode == InsertMode::Batched) {
        blocks_.emplace(local, single);
        if (blocks_->rowsPerBlock() < 2) {
            blocks_.reset();
        }
    }
}

std::size_t InsertQueue::capacity() const {
    const long long perBlock = blocks_ ? static_cast<long long>(blocks_->rowsPerBlock()) : 1;
    // A block ends at the next commit at the latest: a block that goes through inserts every
    // row, so the commit falls where the row-by-row copy has it.
    return static_cast<std::size_t>(std::max(1LL, std::min(perBlock, commits_.rowsUntilCommit())));
}

void InsertQueue::add(const db::Row& row) {
    ++position_;
    if (queued_ == rows_.size()) {
        rows_.emplace_back();
    }
    PendingRow& pending = rows_[queued_];
    pending.position = position_;
    try {
        binder_.bind(row, pending.params);
    } catch (const std::exception&) {
        // The rows before it go in first, then this row's turn ends the step.
        flush();
        announce(position_);
        commits_.rowStarts();
        throw;
    }
    if (++queued_ >= capacity()) {
        flush();
    }
}

void InsertQueue::flush() {
    const std::span<PendingRow> rows(rows_.data(), queued_);
    queued_ = 0;
    if (rows.empty()) {
        return;
    }
    bool sent = false;
    if (blocks_ && rows.size() > 1) {
        try {
            blocks_->insert(rows);
            sent = true;
        } catch (const db::Error&) {
            // Nothing of the block stayed: its rows go again one by one.
        }
    }
    bool rowFailed = false;
    for (auto& row : rows) {
        rowFailed = !settle(row, sent) || rowFailed;
    }
    if (!sent && rows.size() > 1 && !rowFailed) {
        // Every row went in alone: it was the block the server refused. Rows go alone from now.
        blocks_.reset();
    }
}

void InsertQueue::pulled(long long rows) {
    if (rows <= 0) {
        return;
    }
    position_ += rows;
    work_.showProgress(Progress::TableRows, position_);
    try {
        commits_.rowsCopied(rows);
    } catch (const db::Error& error) {
        // A commit refused after the last row is that row's failure, as one by one.
        if (!skips(error)) {
            throw;
        }
    }
    if (step_.messagesEveryRow) {
        processMessagesOrStop(work_);
    }
}

void InsertQueue::pulledAndCommitted(long long rows) {
    position_ += rows;
    work_.showProgress(Progress::TableRows, position_);
    commits_.committedElsewhere(rows);
    if (step_.messagesEveryRow) {
        work_.processMessages();
    }
}

void InsertQueue::announce(long long position) {
    work_.showProgress(Progress::TableRows, position);
    if (step_.messagesEveryRow) {
        processMessagesOrStop(work_);
    }
}

bool InsertQueue::settle(PendingRow& row, bool inserted) {
    announce(row.position);
    commits_.rowStarts();
    try {
        if (!inserted) {
            insertAlone(row);
        }
        commits_.rowInserted();
        return true;
    } catch (const db::Error& error) {
        if (!skips(error)) {
            throw;
        }
        return false;
    }
}

bool InsertQueue::skips(const db::Error& error) const {
    return step_.insertFailure == InsertFailure::SkipRow ||
           (step_.insertFailure == InsertFailure::SkipDuplicate && isDuplicate(error));
}

void InsertQueue::insertAlone(const PendingRow& row) {
    for (std::size_t i = 0; i < row.params.size(); ++i) {
        single_.setAt(i, row.params[i]);
    }
    single_.execute();
}

}  // namespace tillsetup

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/work_progress.h"
#include "db/error.h"
#include "db/row.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "posdb/block_insert.h"
#include "posdb/commit_schedule.h"
#include "posdb/copy_step.h"
#include "posdb/insert_mode.h"
#include "posdb/row_binder.h"

namespace tillsetup {

// Takes a copy step's source rows in order and inserts them into the local database. Batched,
// it queues rows and sends them as one block, never past the step's next commit point, and
// then moves the progress bar, repaints and counts row by row as if each had gone alone. A block
// the server refuses is sent again row by row, so that the failing row meets the step's failure
// rule exactly as it would have without blocks. What the window sees and what the database
// holds at each commit are the same either way.
class InsertQueue {
public:
    InsertQueue(const CopyStep& step, db::Statement& single, db::Transaction& local,
                WorkProgress& work, InsertMode mode);

    // The next source row; may send the rows queued so far. Throws what ends the step.
    void add(const db::Row& row);
    // Sends the rows still queued.
    void finish() { flush(); }
    // `rows` rows, the next ones of the copy, went in elsewhere (pulled by the local server):
    // the progress bar moves to the last of them, the commit rule counts them, the window
    // repaints where the step repaints at every row. Nothing may be queued.
    void pulled(long long rows);
    // The same for rows that went in and were committed in a transaction of their own: all the
    // rows up to the next commit, or the copy's last ones.
    void pulledAndCommitted(long long rows);
    // Whether the step's rule skips a row that failed so.
    [[nodiscard]] bool skips(const db::Error& error) const;
    // How many rows the copy may insert before its next commit.
    [[nodiscard]] long long rowsUntilCommit() const { return commits_.rowsUntilCommit(); }

private:
    [[nodiscard]] std::size_t capacity() const;
    void flush();
    void announce(long long position);
    // The row's turn as the row-by-row copy has it; false when its insert failed and the step's
    // rule skips it.
    bool settle(PendingRow& row, bool inserted);
    void insertAlone(const PendingRow& row);

    const CopyStep& step_;
    db::Statement& single_;
    WorkProgress& work_;
    RowBinder binder_;
    CommitSchedule commits_;
    std::optional<BlockInsert> blocks_;
    std::vector<PendingRow> rows_;  // reused from block to block
    std::size_t queued_ = 0;
    long long position_ = 0;
};

}  // namespace tillsetup

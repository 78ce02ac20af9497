/*
 * Counts a copy's rows and, when the rule's window is full, commits the local transaction and
 * starts it again. Rows are reported one by one or as a group; a group must not be larger than
 * rowsUntilCommit(), since the count is tested only after its last row.
 */
#include "posdb/commit_schedule.h"

#include <limits>

#include "core/work_stopped.h"
#include "posdb/unit_of_work.h"

namespace tillsetup {

void CommitSchedule::rowStarts() {
    if (rule_ == CommitRule::WhenStartedRowsPassCommitWindow) {
        ++counter_;
    }
}

void CommitSchedule::rowInserted() {
    if (rule_ == CommitRule::WhenStartedRowsPassCommitWindow && counter_ > kCommitWindowRows) {
        commitAndRestart();
    } else if (rule_ == CommitRule::WhenInsertsFillCommitWindow &&
               ++counter_ == kCommitWindowRows) {
        commitAndRestart();
        processMessagesOrStop(work_);
    }
}

void CommitSchedule::rowsCopied(long long rows) {
    if (rows <= 0) {
        return;
    }
    if (rule_ == CommitRule::WhenStartedRowsPassCommitWindow) {
        // The last row goes the single-row way, so the commit test is written once.
        counter_ += static_cast<int>(rows - 1);
        rowStarts();
        rowInserted();
    } else if (rule_ == CommitRule::WhenInsertsFillCommitWindow) {
        counter_ += static_cast<int>(rows - 1);
        rowInserted();
    }
}

void CommitSchedule::committedElsewhere(long long rows) {
    if (rows < rowsUntilCommit()) {
        // The copy's last rows: committed where the copy commits at its end, without a repaint.
        counter_ += static_cast<int>(rows);
        return;
    }
    counter_ = 0;
    if (rule_ == CommitRule::WhenInsertsFillCommitWindow) {
        work_.processMessages();
    }
}

long long CommitSchedule::rowsUntilCommit() const {
    switch (rule_) {
        case CommitRule::WhenStartedRowsPassCommitWindow:
            // This rule commits when the count passes the window, not when it reaches it, hence
            // one row more than the other rule.
            return kCommitWindowRows + 1 - counter_;
        case CommitRule::WhenInsertsFillCommitWindow:
            return kCommitWindowRows - counter_;
        case CommitRule::AtEnd:
            break;
    }
    return std::numeric_limits<long long>::max();
}

void CommitSchedule::commitAndRestart() {
    counter_ = 0;
    commitIfActive(local_);
    local_.start();
}

}  // namespace tillsetup

#include "posdb/commit_schedule.h"

#include <limits>

#include "posdb/unit_of_work.h"

namespace tillsetup {

void CommitSchedule::rowStarts() {
    if (rule_ == CommitRule::WhenStartedRowsPassBatchSize) {
        ++counter_;
    }
}

void CommitSchedule::rowInserted() {
    if (rule_ == CommitRule::WhenStartedRowsPassBatchSize && counter_ > BatchSize) {
        commitAndRestart();
    } else if (rule_ == CommitRule::WhenInsertsReachBatchSize && ++counter_ == BatchSize) {
        commitAndRestart();
        view_.processMessages();
    }
}

void CommitSchedule::rowsCopied(long long rows) {
    if (rows <= 0) {
        return;
    }
    if (rule_ == CommitRule::WhenStartedRowsPassBatchSize) {
        counter_ += static_cast<int>(rows - 1);
        rowStarts();
        rowInserted();
    } else if (rule_ == CommitRule::WhenInsertsReachBatchSize) {
        counter_ += static_cast<int>(rows - 1);
        rowInserted();
    }
}

long long CommitSchedule::rowsUntilCommit() const {
    switch (rule_) {
        case CommitRule::WhenStartedRowsPassBatchSize:
            return BatchSize + 1 - counter_;
        case CommitRule::WhenInsertsReachBatchSize:
            return BatchSize - counter_;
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

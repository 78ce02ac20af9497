#pragma once

#include "core/work_progress.h"
#include "db/transaction.h"
#include "posdb/copy_step.h"

namespace tillsetup {

// Commits a copy's local inserts as the step's commit rule says.
class CommitSchedule {
public:
    CommitSchedule(CommitRule rule, db::Transaction& local, WorkProgress& work)
        : rule_(rule), local_(local), work_(work) {}

    void rowStarts();
    // After a successful insert; commits when the rule says so. A commit that fails has
    // still ended the count: the next batch is counted from 0 again. Where the rule lets the
    // window repaint after a commit, a stop throws WorkStopped there.
    void rowInserted();
    // `rows` rows went in together, none refused, ending at or before the next commit; commits
    // when the rule says so after the last of them.
    void rowsCopied(long long rows);
    // `rows` rows went in and were committed in a transaction of their own: all those up to the
    // next commit (the count then starts again as after a commit here), or the copy's last ones.
    void committedElsewhere(long long rows);
    // How many more rows, each inserted, take the copy to its next commit (at most all).
    [[nodiscard]] long long rowsUntilCommit() const;

private:
    void commitAndRestart();

    CommitRule rule_;
    db::Transaction& local_;
    WorkProgress& work_;
    int counter_ = 0;
};

}  // namespace tillsetup

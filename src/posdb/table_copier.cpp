#include "posdb/table_copier.h"

#include <algorithm>

#include "db/error.h"
#include "posdb/row_inserter.h"
#include "posdb/unit_of_work.h"

namespace tillsetup {

namespace {

// Firebird's codes for a row that a unique or primary key rejects.
constexpr std::intptr_t kUniqueKeyViolation = 335544665;
constexpr std::intptr_t kDuplicateInUniqueIndex = 335544349;

bool isDuplicate(const db::Error& error) {
    return error.gdsCode() == kUniqueKeyViolation || error.gdsCode() == kDuplicateInUniqueIndex;
}

// Commits the local inserts as the step's rule says.
class CommitSchedule {
public:
    CommitSchedule(CommitRule rule, db::Transaction& local, RowInserter& inserter, View& view)
        : rule_(rule), local_(local), inserter_(inserter), view_(view) {}

    void rowStarts() {
        if (rule_ == CommitRule::Every5001) {
            ++counter_;
        }
    }

    void rowInserted() {
        if (rule_ == CommitRule::Every5001 && counter_ > BatchSize) {
            commitAndRestart();
        } else if (rule_ == CommitRule::Every5000 && ++counter_ == BatchSize) {
            commitAndRestart();
            view_.processMessages();
        }
    }

private:
    void commitAndRestart() {
        inserter_.flush();
        commitIfActive(local_);
        local_.start();
        counter_ = 0;
    }

    CommitRule rule_;
    db::Transaction& local_;
    RowInserter& inserter_;
    View& view_;
    int counter_ = 0;
};

}  // namespace

TableCopier::TableCopier(PosConnections& connections, View& view) : c_(connections), view_(view) {}

long long TableCopier::countRows(const CopyStep& step) {
    return readIntegerInUnitOfWork(c_.TR_Server, c_.QR_Server, step.count);
}

void TableCopier::setUpProgress(long long count) {
    view_.setProgressVisible(ProgressBar::pb1, false);
    view_.setProgressVisible(ProgressBar::pb10, false);
    view_.setProgressVisible(ProgressBar::pbdata, true);
    view_.setProgressRange(ProgressBar::pbdata, std::max(count, 1LL));
    view_.setProgress(ProgressBar::pbdata, 0);
}

bool TableCopier::run(const CopyStep& step) {
    bool countFailed = false;
    long long count = 0;
    if (step.countMode == CountMode::OwnUnitOfWork) {
        try {
            count = countRows(step);
        } catch (const std::exception&) {
            // Silent: the count only sizes the progress bar; the copy still runs.
            countFailed = true;
        }
    }
    try {
        if (step.countMode == CountMode::OwnUnitOfWork) {
            setUpProgress(count);
        }
        return copyRows(step) && !countFailed;
    } catch (const std::exception& error) {
        view_.showMessage(step.label + error.what());
        return false;
    }
}

bool TableCopier::copyRows(const CopyStep& step) {
    restartTransaction(c_.TR_Server);
    restartTransaction(c_.TR_CAISSE);
    if (step.messagesAfterStart) {
        view_.processMessages();
    }
    if (!step.existence.empty() &&
        firstInteger(setSql(c_.QR_Server, c_.TR_Server, step.existence)) == 0) {
        return true;
    }
    if (step.countMode == CountMode::InsideCopy) {
        setUpProgress(firstInteger(setSql(c_.QR_Server, c_.TR_Server, step.count)));
    }

    auto& source = setSql(c_.QR_Server, c_.TR_Server, step.source);
    for (const auto& [name, value] : step.sourceParams) {
        source.set(name, value);
    }
    source.open();
    auto& insert = setSql(c_.QR_CAISSE, c_.TR_CAISSE, step.insert);
    RowInserter inserter(insert, step.bindings);
    CommitSchedule commits(step.commit, c_.TR_CAISSE, inserter, view_);

    long long position = 0;
    while (source.fetch()) {
        view_.setProgress(ProgressBar::pbdata, ++position);
        if (step.messagesEveryRow) {
            view_.processMessages();
        }
        commits.rowStarts();
        if (step.insertFailure == InsertFailure::EndsStep) {
            inserter.insert(source.row());
            commits.rowInserted();
            continue;
        }
        try {
            inserter.insert(source.row());
            commits.rowInserted();
        } catch (const db::Error& error) {
            if (step.insertFailure == InsertFailure::SkipDuplicate && !isDuplicate(error)) {
                throw;
            }
        }
    }
    inserter.flush();
    commitIfActive(c_.TR_CAISSE);
    commitIfActive(c_.TR_Server);
    return true;
}

}  // namespace tillsetup

/*
 * Carries one copy step from the shop's database to the local one. run() sizes the progress bar
 * and turns errors into an outcome, copyRows() restarts both transactions and moves the rows, and
 * pulls() picks the route: PulledCopy, or a SourceReader feeding an InsertQueue. The existence
 * check, the count and the source select share the shop statement, so each must be done with
 * before the next is set. The mode and the reached shop are kept from one step to the next.
 */
#include "posdb/table_copier.h"

#include <algorithm>

#include "core/work_stopped.h"
#include "posdb/insert_queue.h"
#include "posdb/painted_wait.h"
#include "posdb/pulled_copy.h"
#include "posdb/source_reader.h"
#include "posdb/unit_of_work.h"

namespace tillsetup {

TableCopier::TableCopier(PosConnections& connections, WorkProgress& work, InsertMode mode, Log log,
                         ChunkLanes* lanes)
    : connections_(connections), work_(work), mode_(mode), log_(std::move(log)), lanes_(lanes) {}

bool TableCopier::pulls(const CopyStep& step) {
    // Without a chunk order the rows cannot be read in chunks, so such a step is not pulled,
    // whatever the mode.
    if (mode_ != InsertMode::Pulled || step.source.chunkOrder.empty()) {
        return false;
    }
    // The test gives its answer once: success fills shop_, and failure turns mode_ to Batched,
    // which ends later calls at the check above.
    if (!shop_) {
        const ExternalSource shop = ExternalSource::of(connections_.shopConnection);
        const auto why = whilePainting(
            work_, [&] { return unreachableBecause(connections_.localTransaction, shop); });
        if (why) {
            mode_ = InsertMode::Batched;
            if (log_) {
                log_("The station's database server cannot read the shop's database itself (" +
                     *why + "); the fill sends the rows in batches instead.");
            }
            return false;
        }
        shop_ = shop;
    }
    return true;
}

long long TableCopier::countRows(const CopyStep& step) {
    return readIntegerInUnitOfWork(connections_.shopTransaction, connections_.shopStatement,
                                   step.count);
}

void TableCopier::setUpProgress(long long count) {
    work_.setProgressShown(Progress::Files, false);
    work_.setProgressShown(Progress::Download, false);
    work_.setProgressShown(Progress::TableRows, true);
    // A count of 0, from an empty table or a failed count, gives a maximum of 1.
    work_.setProgressMaximum(Progress::TableRows, std::max(count, 1LL));
    work_.showProgress(Progress::TableRows, 0);
}

CopyOutcome TableCopier::run(const CopyStep& step) {
    bool countFailed = false;
    long long count = 0;
    if (step.countMode == CountMode::SilentUnitOfWork) {
        try {
            count = countRows(step);
        } catch (const std::exception&) {
            // Silent: the count only sizes the progress bar; the copy still runs.
            countFailed = true;
        }
    }
    try {
        if (step.countMode == CountMode::SilentUnitOfWork) {
            setUpProgress(count);
        }
        // copyRows() stands first so that the rows are copied even after a failed count; the
        // outcome is then false with an empty failure text.
        return {copyRows(step) && !countFailed, {}};
    } catch (const std::exception& error) {
        return {false, step.label + error.what()};
    }
}

bool TableCopier::copyRows(const CopyStep& step) {
    restartTransaction(connections_.shopTransaction);
    restartTransaction(connections_.localTransaction);
    if (step.messagesAfterStart) {
        processMessagesOrStop(work_);
    }
    // An existence query that gives 0 ends the step as copied, before any count or source select.
    if (!step.existence.empty() &&
        firstInteger(setSql(connections_.shopStatement, connections_.shopTransaction,
                            step.existence)) == 0) {
        return true;
    }
    if (step.countMode == CountMode::PartOfCopy) {
        setUpProgress(firstInteger(
            setSql(connections_.shopStatement, connections_.shopTransaction, step.count)));
    }

    // The select is only set here, with its parameters below; a step that is pulled successfully
    // returns without opening it.
    auto& source =
        setSql(connections_.shopStatement, connections_.shopTransaction, step.source.plain());
    for (const auto& [name, value] : step.sourceParams) {
        source.set(name, value);
    }
    if (pulls(step)) {
        auto& insert =
            setSql(connections_.localStatement, connections_.localTransaction, step.insert);
        // When this gives false, the step falls through to the reader and the queue, and the
        // insert is set again there.
        if (PulledCopy(connections_, work_, *shop_, lanes_).run(step, insert)) {
            commitIfActive(connections_.localTransaction);
            commitIfActive(connections_.shopTransaction);
            return true;
        }
    }
    source.open();
    auto& insert = setSql(connections_.localStatement, connections_.localTransaction, step.insert);
    // Steps the local server does not pull go batched on the pulled path too.
    InsertQueue rows(step, insert, connections_.localTransaction, work_,
                     mode_ == InsertMode::RowByRow ? InsertMode::RowByRow : InsertMode::Batched);
    {
        // The shop's server sends the next rows while these go into the local database.
        SourceReader reader(source);
        while (const db::Row* row = reader.next()) {
            rows.add(*row);
        }
    }
    // The reader is destroyed by now, so its thread has ended and the shop's connection is free
    // for the commit below.
    rows.finish();
    commitIfActive(connections_.localTransaction);
    commitIfActive(connections_.shopTransaction);
    return true;
}

}  // namespace tillsetup

#include "posdb/table_copier.h"

#include <algorithm>

#include "posdb/source_reader.h"
#include "posdb/unit_of_work.h"

namespace tillsetup {

TableCopier::TableCopier(PosConnections& connections, View& view, InsertMode mode)
    : connections_(connections), view_(view), mode_(mode) {}

long long TableCopier::countRows(const CopyStep& step) {
    return readIntegerInUnitOfWork(connections_.TR_Server, connections_.QR_Server, step.count);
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
        return copyRows(step) && !countFailed;
    } catch (const std::exception& error) {
        view_.showMessage(step.label + error.what());
        return false;
    }
}

bool TableCopier::copyRows(const CopyStep& step) {
    restartTransaction(connections_.TR_Server);
    restartTransaction(connections_.TR_CAISSE);
    if (step.messagesAfterStart) {
        view_.processMessages();
    }
    if (!step.existence.empty() &&
        firstInteger(setSql(connections_.QR_Server, connections_.TR_Server, step.existence)) == 0) {
        return true;
    }
    if (step.countMode == CountMode::PartOfCopy) {
        setUpProgress(
            firstInteger(setSql(connections_.QR_Server, connections_.TR_Server, step.count)));
    }

    auto& source = setSql(connections_.QR_Server, connections_.TR_Server, step.source);
    for (const auto& [name, value] : step.sourceParams) {
        source.set(name, value);
    }
    source.open();
    auto& insert = setSql(connections_.QR_CAISSE, connections_.TR_CAISSE, step.insert);
    InsertQueue rows(step, insert, connections_.TR_CAISSE, view_, mode_);
    {
        // The shop's server sends the next rows while these go into the local database.
        SourceReader reader(source);
        while (const db::Row* row = reader.next()) {
            rows.add(*row);
        }
    }
    rows.finish();
    commitIfActive(connections_.TR_CAISSE);
    commitIfActive(connections_.TR_Server);
    return true;
}

}  // namespace tillsetup

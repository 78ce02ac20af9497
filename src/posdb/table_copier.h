#pragma once

#include "core/view.h"
#include "posdb/connections.h"
#include "posdb/copy_step.h"
#include "posdb/insert_queue.h"

namespace tillsetup {

// Runs one copy step: reads the step's source rows through QR_Server under TR_Server and
// inserts them through QR_CAISSE under TR_CAISSE, by the step's bindings and commit rule,
// moving pbdata. The source rows are fetched on a thread of their own, a few chunks ahead of
// the inserts. A failure shows one message box (the step's label and the error's text) and
// gives false; what the step committed before stays, the rest is discarded by the next unit of
// work. Never throws.
class TableCopier {
public:
    TableCopier(PosConnections& connections, View& view, InsertMode mode = InsertMode::Batched);

    bool run(const CopyStep& step);

private:
    long long countRows(const CopyStep& step);
    void setUpProgress(long long count);
    bool copyRows(const CopyStep& step);

    PosConnections& connections_;
    View& view_;
    InsertMode mode_;
};

}  // namespace tillsetup

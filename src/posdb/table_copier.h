#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/work_progress.h"
#include "posdb/chunk_lanes.h"
#include "posdb/connections.h"
#include "posdb/copy_step.h"
#include "posdb/external_source.h"
#include "posdb/insert_mode.h"

namespace tillsetup {

// What became of a copy step.
struct CopyOutcome {
    bool copied = true;
    // When the step failed with an error: the step's label and the error's text, as the
    // technician is told it. Empty for a copy that failed silently (its count).
    std::string failure;
    explicit operator bool() const { return copied; }
};

// Runs one copy step: reads the step's source rows through shopStatement under shopTransaction and
// inserts them through localStatement under localTransaction, by the step's bindings and commit
// rule, moving the table-rows progress. The source rows are fetched on a thread of their own, a few
// chunks ahead of the inserts. Pulled, the long copies are read by the local server itself; when it
// cannot reach the shop, the copier says why on `log`, once, and sends the rows batched from then
// on. With lanes, the pulled chunks go in several at once. A failure gives the step's label and
// the error's text; what the step committed before stays, the rest is discarded by the next unit
// of work. Never throws but WorkStopped.
class TableCopier {
public:
    using Log = std::function<void(const std::string&)>;
    TableCopier(PosConnections& connections, WorkProgress& work,
                InsertMode mode = InsertMode::Pulled, Log log = {}, ChunkLanes* lanes = nullptr);

    CopyOutcome run(const CopyStep& step);

private:
    long long countRows(const CopyStep& step);
    void setUpProgress(long long count);
    bool copyRows(const CopyStep& step);
    // Whether this step's rows are to be pulled: the first time, whether the local server
    // reaches the shop at all.
    bool pulls(const CopyStep& step);

    PosConnections& connections_;
    WorkProgress& work_;
    InsertMode mode_;
    Log log_;
    ChunkLanes* lanes_;
    std::optional<ExternalSource> shop_;  // once the local server reached it
};

}  // namespace tillsetup

#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "core/work_progress.h"
#include "posdb/chunk_lanes.h"
#include "posdb/copied_tables.h"
#include "posdb/customer_copies.h"
#include "posdb/pos_databases.h"
#include "posdb/table_copier.h"

namespace tillsetup {

// A part of the fill that failed while the fill went on.
struct FillFailure {
    enum class Part { Copy, Counter, StationRow };
    Part part = Part::Copy;
    std::string text;  // as the technician is told it; a copy's begins with the step's label
};

// Hears each failure of the fill as it happens, so that the caller can tell the technician then.
using FillFailures = std::function<void(const FillFailure&)>;

// Empties the station's local database and fills it from the shop's server database, then
// records in the station's row of `postes` what the copy saw. Needs both connections open;
// opens and closes none. Nothing here throws but WorkStopped: a stop ends the fill between two
// chunks (its rows so far committed, the rest not copied, `postes` not updated).
class FillDriver {
public:
    // `work` keeps the window alive and shows the fill's steps and rows; `failed` hears each
    // failure the fill goes on after. `log` hears, once, why the local server could not pull the
    // rows itself. `connections`: how many local connections the pulled copies' chunks go in on
    // at once; 1 keeps them on the program's own, one after the other.
    FillDriver(PosDatabases& databases, WorkProgress& work, FillFailures failed,
               InsertMode mode = InsertMode::Pulled, TableCopier::Log log = {},
               int connections = kDefaultFillConnections);

    // Deletes every row of the local table; true when that was committed. Silent.
    bool emptyTable(const std::string& table);
    // Empties the fourteen local tables, ignoring failures.
    void emptyLocalDatabase();
    // The fourteen copies, the four counters and the two updates of `postes`. True when no
    // copy, counter read or the first update failed; each failure is handed to `failed` then.
    bool fillFromShop(int stationNumber);

    // One of the fill's copies; its failure is handed to `failed` as in the fill.
    bool copy(CopiedTable table);

private:
    struct ModificationCounters {
        long long customers = 0;
        long long products = 0;
        long long linkedProducts = 0;
        long long promotions = 0;
    };
    [[nodiscard]] CopyOutcome copyOf(const TableCopy& copy);
    [[nodiscard]] ModificationCounters readCounters(int& errors);
    // One counter read as its own unit of work; a failure is handed on, counts and gives 0.
    long long readCounter(const SqlLines& statement, int& errors,
                          const std::vector<std::pair<std::string, db::Value>>& params = {});
    void updateStationRow(int stationNumber, const db::DateTime& serverDate,
                          const ModificationCounters& counters, int& errors);

    PosDatabases& databases_;
    void handOn(FillFailure::Part part, const std::string& text) const;

    PosConnections& connections_;
    WorkProgress& work_;
    FillFailures failed_;
    ChunkLanes lanes_;  // before the copier, which uses them
    TableCopier copier_;
    CustomerCopies customers_;
};

}  // namespace tillsetup

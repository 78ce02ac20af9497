#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "posdb/chunk_lanes.h"
#include "posdb/copied_tables.h"
#include "posdb/customer_copies.h"
#include "posdb/pos_databases.h"
#include "posdb/table_copier.h"

namespace tillsetup {

// Empties the station's local database and fills it from the shop's server database, then
// records in the station's row of `postes` what the copy saw. Needs both connections open;
// opens and closes none. Nothing here throws.
class FillDriver {
public:
    // `log` hears, once, why the local server could not pull the rows itself. `connections`:
    // how many local connections the pulled copies' chunks go in on at once; 1 keeps them on
    // the program's own, one after the other.
    explicit FillDriver(PosDatabases& databases, InsertMode mode = InsertMode::Pulled,
                        TableCopier::Log log = {}, int connections = kDefaultFillConnections);

    // Deletes every row of the local table; true when that was committed. Silent.
    bool emptyTable(const std::string& table);
    // Empties the fourteen local tables, ignoring failures.
    void emptyLocalDatabase();
    // The fourteen copies, the four counters and the two updates of `postes`. True when no
    // copy, counter read or the first update failed.
    bool fillFromShop(int stationNumber);

    // One of the fill's copies.
    bool copy(CopiedTable table);

private:
    struct ModificationCounters {
        long long customers = 0;
        long long products = 0;
        long long linkedProducts = 0;
        long long promotions = 0;
    };
    [[nodiscard]] ModificationCounters readCounters(int& errors);
    // One counter read as its own unit of work; a failure shows its text, counts and gives 0.
    long long readCounter(const SqlLines& statement, int& errors,
                          const std::vector<std::pair<std::string, db::Value>>& params = {});
    void updateStationRow(int stationNumber, const db::DateTime& serverDate,
                          const ModificationCounters& counters, int& errors);

    PosDatabases& databases_;
    PosConnections& connections_;
    View& view_;
    ChunkLanes lanes_;  // before the copier, which uses them
    TableCopier copier_;
    CustomerCopies customers_;
};

}  // namespace tillsetup

/*
 * Reads the station's highest closure number from its tickets, inserts the centralisation row for
 * it when none is found, and writes the number after it to the configuration file. Each server
 * statement runs in its own unit of work but on the one shared shop statement, so they have to
 * follow one another. A statement that fails leaves its text in the result and the later steps
 * still run, down to closing the databases.
 */
#include "posdb/closure_counters.h"

#include "posconfig/installation_keys.h"
#include "posdb/unit_of_work.h"

namespace tillsetup {

namespace {

struct LastClosure {
    long long number = 0;
    bool noTickets = false;
};

LastClosure readLastClosure(PosConnections& connections, int stationNumber) {
    return unitOfWork(connections.shopTransaction, [&] {
        auto& read = setSql(connections.shopStatement, connections.shopTransaction,
                            {"select max(num_cloture),count(num_cloture) from ticketscaisse "
                             "where num_postecaisse=:numposte"});
        read.set("numposte", std::int64_t{stationNumber});
        read.open();
        LastClosure last;
        if (!read.fetch()) {
            last.noTickets = true;
            return last;
        }
        last.number = db::toInteger(read.row().value(std::size_t{0}));
        // An aggregate without GROUP BY gives one row even when no ticket matches, so the count
        // tells an unused station number, not the fetch. count(num_cloture) passes over nulls:
        // tickets without a closure number count as none.
        last.noTickets = db::toInteger(read.row().value(std::size_t{1})) == 0;
        read.close();
        return last;
    });
}

bool centralisationExists(PosConnections& connections, int stationNumber, long long closure) {
    return unitOfWork(connections.shopTransaction, [&] {
        auto& read = setSql(connections.shopStatement, connections.shopTransaction,
                            {"select * from centralisations where num_postecaisse=:num_postecaisse "
                             "and num_cloture=:num_cloture"});
        read.set("num_postecaisse", std::int64_t{stationNumber});
        read.set("num_cloture", closure);
        read.open();
        const bool found = read.fetch();
        read.close();
        return found;
    });
}

void insertCentralisation(PosConnections& connections, int stationNumber, long long closure) {
    unitOfWork(connections.shopTransaction, [&] {
        auto& insert =
            setSql(connections.shopStatement, connections.shopTransaction,
                   {"insert into centralisations(num_postecaisse,jour,num_caissiere,num_cloture) "
                    "values(:num_postecaisse,:jour,:num_caissiere,:num_cloture)"});
        insert.set("num_postecaisse", std::int64_t{stationNumber});
        // The row is dated with the moment of this insert, not with that of the closure.
        insert.set("jour", db::DateTime::now());
        insert.set("num_caissiere", std::int64_t{0});
        insert.set("num_cloture", closure);
        insert.execute();
    });
}

}  // namespace

ClosureOutcome continueClosureNumbering(PosDatabases& databases, PosConfigFile& config,
                                        int stationNumber, const RetryPause& pause) {
    ClosureOutcome result;
    auto& connections = databases.connections();
    databases.connectDatabases(config, pause);

    LastClosure last;
    bool ticketsRead = false;
    try {
        last = readLastClosure(connections, stationNumber);
        ticketsRead = true;
    } catch (const std::exception& error) {
        result.failures.emplace_back(error.what());
        last = LastClosure{};
    }
    // Without a trustworthy ticket read there is no closure to centralise: checking and
    // inserting for closure 0 would record a closure that never happened.
    if (ticketsRead && !last.noTickets) {
        // Stays true when the check itself fails, so the insert is then tried all the same.
        bool missing = true;
        try {
            missing = !centralisationExists(connections, stationNumber, last.number);
        } catch (const std::exception& error) {
            result.failures.emplace_back(error.what());
        }
        if (missing) {
            try {
                insertCentralisation(connections, stationNumber, last.number);
            } catch (const std::exception& error) {
                result.failures.emplace_back(error.what());
            }
        }
    }
    try {
        // After a last closure of 41 the file gets 42. A failed read has reset the number to 0, so
        // the file gets 1.
        writeClosureNumbers(config, static_cast<int>(last.number + 1));
    } catch (const std::exception&) {
        // The configuration file reports its own failures through the result, ignored here.
    }
    databases.closeDatabases();
    return result;
}

}  // namespace tillsetup

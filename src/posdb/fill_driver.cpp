/*
 * Copies the shop's tables into the local database one step after another, then writes the
 * counters and the server date to the station's row in postes. For each step, copyOf picks either
 * the customer copies or the plain table copier, and both work through the same copier. A failed
 * copy or counter is handed on and counted while the loop goes on; a stop request leaves by
 * exception before postes is touched. fillFromShop does not call emptyLocalDatabase, which is a
 * separate step for the caller.
 */
#include "posdb/fill_driver.h"

#include "core/work_stopped.h"
#include "posdb/customer_copies.h"
#include "posdb/recent_customers.h"
#include "posdb/unit_of_work.h"

namespace tillsetup {

FillDriver::FillDriver(PosDatabases& databases, WorkProgress& work, FillFailures failed,
                       InsertMode mode, TableCopier::Log log, int connections)
    : databases_(databases),
      connections_(databases.connections()),
      work_(work),
      failed_(std::move(failed)),
      lanes_(connections_.localConnection, connections),
      copier_(connections_, work_, mode, std::move(log), &lanes_),
      customers_(copier_) {}

void FillDriver::handOn(FillFailure::Part part, const std::string& text) const {
    if (failed_) {
        failed_({part, text});
    }
}

bool FillDriver::emptyTable(const std::string& table) {
    try {
        executeInUnitOfWork(connections_.localTransaction, connections_.localStatement,
                            {"Delete from " + table});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void FillDriver::emptyLocalDatabase() {
    for (const auto& table : tablesToEmpty()) {
        emptyTable(table);
    }
}

// The failure text and the success flag are used separately: the text decides whether the caller
// is told, the flag alone decides whether the fill counts an error.
bool FillDriver::copy(CopiedTable table) {
    const CopyOutcome copied = copyOf(tableCopy(table));
    if (!copied.failure.empty()) {
        handOn(FillFailure::Part::Copy, copied.failure);
    }
    return copied.copied;
}

// Customers and cards need their own procedure, so two turns go to customers_. The plain turn
// leaves the switch and runs as a step built from the table's description, where the station's
// version decides whether the publication date is included.
CopyOutcome FillDriver::copyOf(const TableCopy& copy) {
    switch (copy.turn) {
        case CopyTurn::CustomersAndCards:
            return customers_.copyCustomersAndCards();
        case CopyTurn::CardsLeftOver:
            return customers_.copyLeftOverCards();
        case CopyTurn::Table:
            break;
    }
    return copier_.run(
        copyStep(copy, {.publicationDate = hasPublicationDate(databases_.station().cp_pv_code)}));
}

// Each name in params must match a ":name" in the statement. A failed read gives 0, and the fill
// goes on with that value, so a 0 can also end up in postes; the raised error count is what tells
// it from a real 0.
long long FillDriver::readCounter(const SqlLines& statement, int& errors,
                                  const std::vector<std::pair<std::string, db::Value>>& params) {
    try {
        return unitOfWork(connections_.shopTransaction, [&] {
            auto& read =
                setSql(connections_.shopStatement, connections_.shopTransaction, statement);
            for (const auto& [name, value] : params) {
                read.set(name, value);
            }
            return firstInteger(read);
        });
    } catch (const std::exception& error) {
        handOn(FillFailure::Part::Counter, error.what());
        ++errors;
        return 0;
    }
}

// The two updates are separate units of work, so a failure of the second leaves the first in
// place. Only the first adds to errors.
void FillDriver::updateStationRow(int stationNumber, const db::DateTime& serverDate,
                                  const ModificationCounters& counters, int& errors) {
    try {
        unitOfWork(connections_.shopTransaction, [&] {
            auto& update =
                setSql(connections_.shopStatement, connections_.shopTransaction,
                       {"UPDATE postes", "SET num_modification=:NumModif",
                        ",DATE_MODIF_PRIS = :ServerDate", ",NUM_MODIF_CLIENT =:ModifClient",
                        ",NUM_MODIF_APPROMO =:NUMMODIFAPPROMO", ",NUM_MODIF_PRODL =:NUMMODIFPRODL",
                        ",VERSI = :VERSION", "WHERE num_poste=:NumPoste"});
            update.set("NumModif", counters.products);
            update.set("ServerDate", serverDate);
            update.set("ModifClient", counters.customers);
            update.set("NUMMODIFAPPROMO", counters.promotions);
            update.set("NUMMODIFPRODL", counters.linkedProducts);
            update.set("VERSION", databases_.station().cp_pv_code);
            update.set("NumPoste", std::int64_t{stationNumber});
            update.execute();
        });
    } catch (const std::exception& error) {
        handOn(FillFailure::Part::StationRow, error.what());
        ++errors;
    }
    try {
        unitOfWork(connections_.shopTransaction, [&] {
            auto& update = setSql(connections_.shopStatement, connections_.shopTransaction,
                                  {"UPDATE postes", "SET NUM_MODIF_MOD=gen_id(gen_num_modif,0)",
                                   "WHERE num_poste=:NumPoste"});
            update.set("NumPoste", std::int64_t{stationNumber});
            update.execute();
        });
    } catch (const std::exception&) {
        // Not counted: the POS program works without it.
    }
}

FillDriver::ModificationCounters FillDriver::readCounters(int& errors) {
    ModificationCounters counters;
    // Unlike the other three, this counter is not a generator's value but the lowest modification
    // number among the customers that moved since the given date.
    counters.customers = readCounter(
        {"SELECT min (num_modif_client ) from client c where c.date_dermouvement >=:datemouvc"},
        errors, {{"datemouvc", recentlyMovedSince()}});
    // With a step of 0, gen_id returns the generator's current value without advancing it: at 5120
    // it gives 5120, and the next step of 1 still gives 5121.
    counters.products =
        readCounter({"select gen_id(gen_modification,0) from CONFIGURATION"}, errors);
    counters.linkedProducts =
        readCounter({"select gen_id(GEN_PRODL_MODIF,0) from CONFIGURATION"}, errors);
    counters.promotions =
        readCounter({"select gen_id(gen_modif_appromo,0) from CONFIGURATION"}, errors);
    return counters;
}

bool FillDriver::fillFromShop(int stationNumber) {
    const auto& copies = fillCopies();
    work_.setProgressShown(Progress::FillSteps, true);
    work_.setProgressMaximum(Progress::FillSteps, static_cast<long long>(copies.size()));
    work_.showProgress(Progress::FillSteps, 0);
    int errors = 0;
    // Taken before the first copy, so the date stored in postes is not later than the start of the
    // copying, however long the tables take.
    const db::DateTime serverDate = databases_.shopDate();

    ModificationCounters counters;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        processMessagesOrStop(work_);
        const TableCopy& copy = copies[i];
        // The step's description decides when the counters are read, not this loop. They must be
        // read before the rows they stand for: a change made during the copy then has a higher
        // number than the one recorded.
        if (copy.countersReadBefore) {
            counters = readCounters(errors);
        }
        if (i == 0) {
            // The first label replaces whatever the memo held.
            work_.showInstallInformation({copy.progressLabel});
        } else {
            work_.addInstallInformation(copy.progressLabel);
        }
        // The local variable hides the method of the same name, hence "this->".
        if (!this->copy(copy.table)) {
            ++errors;
        }
        work_.showProgress(Progress::FillSteps, static_cast<long long>(i + 1));
    }

    // Reached after failed copies too: with one copy and one counter failed, errors is 2, postes
    // is still updated and the result is false.
    updateStationRow(stationNumber, serverDate, counters, errors);
    return errors == 0;
}

}  // namespace tillsetup

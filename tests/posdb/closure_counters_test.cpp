// The closure counters and the station's registration on the shop server.
#include <gtest/gtest.h>

#include "pos_world.h"
#include "posdb/closure_counters.h"
#include "posdb/station_registration.h"

namespace tillsetup::testing {
namespace {

// Runs the closure numbering and the station registration against a shop database that starts
// without rows, then checks the rows and configuration values they leave. The closure tests write
// tickets and centralisations by SQL, call continueNumbering once for station 4 and compare the
// outcome, the CENTRALISATIONS rows and both NumCloture values. They never connect beforehand,
// because the call opens and closes the databases itself. The Registration tests do connect first,
// since registerStation works on databases that are already open.
class ClosureCounters : public ::testing::Test {
protected:
    // Each string is pasted into the statement as SQL, station first and closure second, so "4,
    // NULL" stores a ticket without a closure.
    void tickets(const std::vector<std::string>& stationAndClosure) {
        std::vector<std::string> statements;
        for (const auto& values : stationAndClosure) {
            statements.push_back("insert into TICKETSCAISSE values (" + std::to_string(++ticket_) +
                                 ", " + values + ")");
        }
        world.shopExecute(statements);
    }
    std::vector<db::Row> centralisations() {
        return world.shopRows(
            "select NUM_POSTECAISSE, JOUR, NUM_CAISSIERE, NUM_CLOTURE from CENTRALISATIONS "
            "order by NUM_CLOTURE");
    }
    // The value is the next number to use, not the last one used: a last closure of 57 gives "58".
    // Both keys must agree.
    void expectNextClosure(const std::string& number) {
        EXPECT_EQ(world.configValue("Orvalis\\Caisse", "NumCloture"), number);
        EXPECT_EQ(world.configValue("Tillora", "NumCloture"), number);
    }
    // The station is fixed at 4, so tickets written for station 5 belong to another till and must
    // not influence the result.
    ClosureOutcome continueNumbering() {
        return continueClosureNumbering(*world.databases, world.config, 4, world.retryRecorder());
    }
    // Holds on the failure paths too: a failed read, a refused insert or an unreachable server
    // must not leave a connection open.
    void expectClosed() {
        EXPECT_FALSE(world.databases->connections().localConnection.connected());
        EXPECT_FALSE(world.databases->connections().shopConnection.connected());
    }

    PosWorld world{PosWorld::Shop::Empty};
    // Incremented before use, so the first ticket is number 1 and a second call to tickets()
    // carries on without repeating a number.
    int ticket_ = 0;
};

TEST_F(ClosureCounters, AStationWithoutTicketsStartsAtOne) {
    // Closure 12 belongs to station 5. If the station were ignored, the next number would be 13.
    tickets({"5, 12"});
    const ClosureOutcome outcome = continueNumbering();
    EXPECT_TRUE(outcome);
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_TRUE(centralisations().empty());
    expectNextClosure("1");
    expectClosed();
}

TEST_F(ClosureCounters, ACentralisedLastClosureIsLeftAlone) {
    // The highest closure is neither first nor last: taking the last ticket of station 4 would
    // give 57, and including station 5 would give 100.
    tickets({"4, 55", "4, 57", "4, 56", "5, 99"});
    world.shopExecute({"insert into CENTRALISATIONS values (4, CURRENT_TIMESTAMP, 2, 57)"});
    EXPECT_TRUE(continueNumbering());
    EXPECT_EQ(centralisations().size(), 1u);
    expectNextClosure("58");
    expectClosed();
}

TEST_F(ClosureCounters, AMissingCentralisationIsAdded) {
    tickets({"4, 55", "4, 57", "5, 99"});
    // The same closure number exists, but for station 5, so the lookup has to match the station as
    // well as the number.
    world.shopExecute({"insert into CENTRALISATIONS values (5, CURRENT_TIMESTAMP, 2, 57)"});
    EXPECT_TRUE(continueNumbering());
    const auto rows = world.shopRows(
        "select NUM_CAISSIERE, JOUR from CENTRALISATIONS where NUM_POSTECAISSE = 4 and "
        "NUM_CLOTURE = 57");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].integer("NUM_CAISSIERE"), 0);
    // Only the year is compared, as the test cannot know the exact moment of the insert.
    EXPECT_EQ(rows[0].dateTime("JOUR").year, db::DateTime::now().year);
    expectNextClosure("58");
    expectClosed();
}

TEST_F(ClosureCounters, TicketsWithoutClosureCountAsNoTickets) {
    // The station has tickets here, yet none carries a closure number, so there is nothing to
    // centralise and numbering starts at 1.
    tickets({"4, NULL", "4, NULL"});
    EXPECT_TRUE(continueNumbering());
    EXPECT_TRUE(centralisations().empty());
    expectNextClosure("1");
}

TEST_F(ClosureCounters, AFailedTicketReadRecordsNoClosure) {
    world.shopExecute({"drop table TICKETSCAISSE"});
    const ClosureOutcome outcome = continueNumbering();
    EXPECT_FALSE(outcome);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_NE(outcome.failures[0].find("TICKETSCAISSE"), std::string::npos);
    EXPECT_TRUE(centralisations().empty());
    // Even when the tickets cannot be read, a number is written; it falls back to 1.
    expectNextClosure("1");
    expectClosed();
}

TEST_F(ClosureCounters, AFailedCentralisationReadStillInserts) {
    tickets({"4, 57"});
    // Reading the row fails on a column the insert does not need: the closure counts as not
    // centralised.
    world.shopExecute({"insert into CENTRALISATIONS values (4, CURRENT_TIMESTAMP, 2, 57)",
                       "alter table CENTRALISATIONS add EXTRA computed by (1 / 0)"});
    const ClosureOutcome outcome = continueNumbering();
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.failures.size(), 1u);
    // The seeded row plus a second one for the same closure, added because the failed read counted
    // as not found.
    EXPECT_EQ(world.shopRows("select count(*) from CENTRALISATIONS").at(0).integer("COUNT"), 2);
    expectNextClosure("58");
}

TEST_F(ClosureCounters, AFailingCentralisationInsertIsShownAndTheNumberStillWritten) {
    tickets({"4, 55", "4, 57"});
    // The exception must exist before the trigger that names it. The trigger blocks inserts only,
    // so the check for an existing row still works.
    world.shopExecute({"create exception NO_CENTRALISATION 'centralisation refused'",
                       "create trigger REFUSE_CENTRALISATION for CENTRALISATIONS before insert as "
                       "begin exception NO_CENTRALISATION; end"});
    const ClosureOutcome outcome = continueNumbering();
    EXPECT_FALSE(outcome);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_NE(outcome.failures[0].find("centralisation refused"), std::string::npos)
        << outcome.failures[0];
    EXPECT_TRUE(centralisations().empty());
    expectNextClosure("58");
    expectClosed();
}

TEST_F(ClosureCounters, AnUnreachableServer) {
    // Only the shop's location is changed; the local database stays reachable, which is why no
    // retry is expected.
    world.station.cus_base_pos = "127.0.0.1/1:/nowhere/shop.fdb";
    const ClosureOutcome outcome = continueNumbering();
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.failures.size(), 1u);
    EXPECT_TRUE(world.retries.empty());  // the local database opened at once
    expectNextClosure("1");
    expectClosed();
}

class Registration : public ::testing::Test {
protected:
    // Selects the station's row and takes it with at(0), which throws when the station has no row,
    // so a missing registration fails the test.
    db::Row poste(int number) {
        return world
            .shopRows("select NUM_POSTE, POS_PKEY, VERSI from POSTES where NUM_POSTE = " +
                      std::to_string(number))
            .at(0);
    }
    PosWorld world{PosWorld::Shop::Empty};
};

TEST_F(Registration, TheStationsRowIsMadeAnew) {
    world.connect();
    // Station 4 starts with a key and a version so that leftovers would show; station 5 is there
    // to prove that other rows survive.
    world.shopExecute({"insert into POSTES (NUM_POSTE, POS_PKEY, VERSI) values (4, 1, '7100')",
                       "insert into POSTES (NUM_POSTE) values (5)"});
    const struct {
        const char* key;
        bool hasKey;
    } cases[] = {{"815", true}, {"", false}, {"8a", false}};
    // The cases share one database, so the row holding 815 is what the empty key must replace.
    // "8a" is not a whole number: it is stored as null and the registration still succeeds.
    for (const auto& c : cases) {
        EXPECT_TRUE(registerStation(*world.databases, world.config, 4, c.key));
        const auto row = poste(4);
        EXPECT_TRUE(row.isNull("VERSI")) << c.key;
        if (c.hasKey) {
            EXPECT_EQ(row.integer("POS_PKEY"), 815);
        } else {
            EXPECT_TRUE(row.isNull("POS_PKEY")) << c.key;
        }
        EXPECT_EQ(world.configValue("Orvalis", "Poste"), "4");
    }
    // Three registrations of station 4 leave one row for it, beside the untouched row of station
    // 5.
    EXPECT_EQ(world.shopRows("select count(*) from POSTES").at(0).integer("COUNT"), 2);
    EXPECT_FALSE(world.databases->connections().shopTransaction.active());
}

TEST_F(Registration, AShopWithoutPostesStillGetsTheKey) {
    world.connect();
    world.shopExecute({"drop table POSTES"});
    // Without the table there is no row to write, but the call still succeeds and the
    // configuration receives the station number.
    EXPECT_TRUE(registerStation(*world.databases, world.config, 7, "12"));
    EXPECT_EQ(world.configValue("Orvalis", "Poste"), "7");
}

}  // namespace
}  // namespace tillsetup::testing

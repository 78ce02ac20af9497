// Emptying and filling the local database, the counters and the station's row of postes.
#include <gtest/gtest.h>

#include "insert_modes.h"
#include "pos_world.h"
#include "posdb/fill_driver.h"

namespace tillsetup::testing {
namespace {

// Runs FillDriver on scratch shop and local databases, once for each way of sending rows, and
// checks what a fill leaves behind. The fixture opens the connections, builds the driver and adds
// the row of station 4 to POSTES; a test then damages the shop or local schema if it needs to,
// fills, and reads the local tables, the recorded messages and that row. A failed step must not
// stop the later ones, so several tests check both the result and the work done after a failure.
const std::vector<std::string> kLabels = {
    "devises", "caissieres", "confcaisse", "tva",    "rayon",   "conditions",  "remise",
    "client",  "clientcard", "civilite",   "cvtype", "gestion", "produitlies", "appromo"};

const std::vector<std::string> kLocalTables = {
    "DEVISES", "CAISSIERES",  "CONFCAISSE", "TVA",    "RAYON",     "CONDITIONS",   "REMISE",
    "CLIENT",  "CLIENT_CARD", "CIVILITE",   "CVTYPE", "APPELPRIX", "PRODUITSLIES", "APPROMO"};

class Fill : public ::testing::TestWithParam<InsertMode> {
protected:
    // The row of station 4 has to exist before a fill, because the fill adds none. The station's
    // code is set after the driver is built, and the first test expects this 7205 in VERSI rather
    // than the 7200 that PosWorld starts with.
    void SetUp() override {
        world.connect();
        fill = std::make_unique<FillDriver>(*world.databases, world.view, world.failureRecorder(),
                                            GetParam());
        world.shopExecute({"insert into POSTES (NUM_POSTE) values (4)"});
        world.station.cp_pv_code = "7205";
    }

    // Reads through shopRows, so a test sees only what the fill committed. With no row for station
    // 4, at(0) throws.
    db::Row postes() {
        return world
            .shopRows(
                "select NUM_MODIFICATION, DATE_MODIF_PRIS, NUM_MODIF_CLIENT, "
                "NUM_MODIF_APPROMO, NUM_MODIF_PRODL, VERSI, NUM_MODIF_MOD from POSTES "
                "where NUM_POSTE = 4")
            .at(0);
    }

    // Declared before the driver so that it is destroyed after it: the driver is built on this
    // world's databases and view.
    PosWorld world;
    std::unique_ptr<FillDriver> fill;
};

TEST_P(Fill, CopiesEveryTableAndRecordsTheCounters) {
    // Customers moved within 180 days: the smallest modification number among them.
    world.shopExecute({"update CLIENT set DATE_DERMOUVEMENT = CURRENT_TIMESTAMP - 400",
                       "update CLIENT set DATE_DERMOUVEMENT = CURRENT_TIMESTAMP - 3 where "
                       "NUM_CLIENT in (17, 23)"});
    const auto shop = fixtures::smallShop();
    // The list must equal kLabels exactly afterwards, so a fill that kept this text would fail.
    world.view.showInstallInformation({"earlier text"});
    EXPECT_TRUE(fill->fillFromShop(4));

    EXPECT_TRUE(world.failures.empty());
    EXPECT_EQ(world.view.installInformation(), kLabels);
    EXPECT_TRUE(world.view.progressShown(Progress::FillSteps));
    EXPECT_EQ(world.view.progress(Progress::FillSteps), 14);
    EXPECT_EQ(world.view.progressHistory(Progress::FillSteps).size(), 15u);
    for (const auto& table : kLocalTables) {
        EXPECT_EQ(world.localCount(table), fixtures::expectedCopiedRows(shop, table)) << table;
    }

    const auto row = postes();
    EXPECT_EQ(row.integer("NUM_MODIFICATION"), shop.products);
    EXPECT_EQ(row.integer("NUM_MODIF_PRODL"), shop.linkedProducts);
    EXPECT_EQ(row.integer("NUM_MODIF_APPROMO"), shop.activePromotions + shop.inactivePromotions);
    // Customers 17 and 23 moved 3 days ago and the others 400 days ago, so only these two count
    // and the smaller gives 17.
    EXPECT_EQ(row.integer("NUM_MODIF_CLIENT"), 17);
    EXPECT_EQ(row.text("VERSI"), "7205");
    EXPECT_EQ(row.integer("NUM_MODIF_MOD"), 77);
    // The server's date, from its procedure, as the copy started.
    const auto taken = row.dateTime("DATE_MODIF_PRIS");
    EXPECT_EQ(taken.year, db::DateTime::now().year);
    // A time of all zeros would mean a bare date, which is what the fill records when SELECTDATE
    // is missing.
    EXPECT_FALSE(taken.hour == 0 && taken.minute == 0 && taken.second == 0 &&
                 taken.tenThousandths == 0);
}

TEST_P(Fill, FailuresAreCountedAndTheFillGoesOn) {
    // Four objects go, but only two messages are expected. The missing table and GEN_MODIF_APPROMO
    // are reported; a missing GEN_NUM_MODIF leaves its column null, and a missing SELECTDATE falls
    // back to the local date, both silently.
    world.shopExecute({"update CLIENT set DATE_DERMOUVEMENT = CURRENT_TIMESTAMP - 400",
                       "drop table CVTYPE", "drop sequence GEN_MODIF_APPROMO",
                       "drop sequence GEN_NUM_MODIF", "drop procedure SELECTDATE"});
    EXPECT_FALSE(fill->fillFromShop(4));

    // The missing table's step and the missing counter each show one message.
    ASSERT_EQ(world.failures.size(), 2u);
    EXPECT_EQ(world.failures[0].rfind("CVTYPE : Erreur ", 0), 0u);
    EXPECT_NE(world.failures[1].find("GEN_MODIF_APPROMO"), std::string::npos) << world.failures[1];
    EXPECT_EQ(world.view.installInformation(), kLabels);
    // The steps after the failures still ran.
    EXPECT_EQ(world.localCount("APPROMO"), fixtures::smallShop().activePromotions);

    const auto row = postes();
    // A reported counter is recorded as 0, unlike the optional one below, which stays null.
    EXPECT_EQ(row.integer("NUM_MODIF_APPROMO"), 0);
    EXPECT_EQ(row.integer("NUM_MODIF_CLIENT"), 0);  // nobody moved: the minimum is null
    EXPECT_EQ(row.integer("NUM_MODIFICATION"), fixtures::smallShop().products);
    EXPECT_TRUE(row.isNull("NUM_MODIF_MOD"));
    // Without the server's date the fill records the local date.
    EXPECT_EQ(row.dateTime("DATE_MODIF_PRIS"), db::DateTime::today());
}

TEST_P(Fill, AMissingSecondCounterIsNotAFailure) {
    world.shopExecute({"drop sequence GEN_NUM_MODIF"});
    EXPECT_TRUE(fill->fillFromShop(4));
    EXPECT_TRUE(world.failures.empty());
    EXPECT_TRUE(postes().isNull("NUM_MODIF_MOD"));
}

TEST_P(Fill, AStationWithoutRowInPostesChangesNothingThere) {
    // No row has number 9, so the update matches nothing. That counts as success, and the count of
    // 1 shows that no row was inserted for it.
    EXPECT_TRUE(fill->fillFromShop(9));
    EXPECT_TRUE(world.failures.empty());
    EXPECT_EQ(world.shopRows("select count(*) from POSTES").at(0).integer("COUNT"), 1);
    EXPECT_TRUE(postes().isNull("VERSI"));
}

TEST_P(Fill, AFailingPostesUpdateIsCounted) {
    // The tables still copy; only the final update of POSTES fails, because it names the dropped
    // column.
    world.shopExecute({"alter table POSTES drop VERSI"});
    EXPECT_FALSE(fill->fillFromShop(4));
    ASSERT_EQ(world.failures.size(), 1u);
    EXPECT_NE(world.failures[0].find("VERSI"), std::string::npos);
}

TEST_P(Fill, EmptyingTheLocalDatabaseEmptiesEveryTable) {
    EXPECT_TRUE(fill->fillFromShop(4));
    world.localExecute({"drop table CVTYPE"});  // one failing delete does not stop the others
    fill->emptyLocalDatabase();
    for (const auto& table : kLocalTables) {
        if (table != "CVTYPE") {
            EXPECT_EQ(world.localCount(table), 0) << table;
        }
    }
    // Emptying one missing table reports the failure by its result alone: no transaction stays
    // open and no message reaches the recorder.
    EXPECT_FALSE(fill->emptyTable("CVTYPE"));
    EXPECT_FALSE(world.databases->connections().localTransaction.active());
    EXPECT_TRUE(world.failures.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryPath, Fill, everyInsertMode(), insertModeName);

}  // namespace
}  // namespace tillsetup::testing

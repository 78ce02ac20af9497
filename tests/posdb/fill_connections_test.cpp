// The fill on several local connections at once against the fill on the program's one alone:
// the same rows, committed in the same groups, with the same messages and result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/posdb/local_contents.h"
#include "pos_world.h"
#include "posdb/fill_driver.h"

namespace tillsetup::testing {
namespace {

const std::vector<std::string> kLocalTables = {
    "DEVISES", "CAISSIERES",  "CONFCAISSE", "TVA",    "RAYON",     "CONDITIONS",   "REMISE",
    "CLIENT",  "CLIENT_CARD", "CIVILITE",   "CVTYPE", "APPELPRIX", "PRODUITSLIES", "APPROMO"};

// Several chunks in each long copy: the price table four, the others three.
fixtures::ShopScale chunkedShop() {
    fixtures::ShopScale scale = fixtures::smallShop();
    scale.products = 16000;
    scale.linkedProducts = 11000;
    scale.activePromotions = 11000;
    scale.inactivePromotions = 500;
    scale.customers = 11000;
    return scale;
}

struct Outcome {
    bool filled = false;
    std::vector<std::string> messages;
    std::vector<std::string> information;
    fixtures::LocalContents contents;
    long long priceWriters = 0;  // the connections that inserted price rows
};

class FillConnections : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::fillShop(world.shop.connection(), chunkedShop());
        world.shopExecute({"insert into POSTES (NUM_POSTE) values (4)"});
        world.localExecute({"create table PRICE_WRITERS (ATT BIGINT)",
                            "create trigger PRICE_WRITER for APPELPRIX after insert as begin "
                            "insert into PRICE_WRITERS values (CURRENT_CONNECTION); end"});
        world.connect();
    }

    Outcome fillOn(int connections) {
        world.failures.clear();
        Outcome outcome;
        {
            FillDriver fill(*world.databases, world.view, world.failureRecorder(),
                            InsertMode::Pulled, {}, connections);
            fill.emptyLocalDatabase();
            world.localExecute({"delete from PRICE_WRITERS"});
            outcome.filled = fill.fillFromShop(4);
        }
        outcome.messages = world.failures;
        outcome.information = world.view.installInformation();
        outcome.contents = fixtures::localContents(world.local.connection(), kLocalTables);
        outcome.priceWriters =
            world.localRows("select count(distinct ATT) from PRICE_WRITERS").at(0).integer("COUNT");
        return outcome;
    }

    PosWorld world{PosWorld::Shop::Empty};
};

TEST_F(FillConnections, TheSameRowsCommitsAndMessagesAsOnOneConnection) {
    const struct {
        const char* name;
        std::vector<std::string> localRefusals;
        bool filled;
        std::vector<std::string> labels;  // of the messages, in order
        std::string priceCommits;         // the price table's commit groups, smallest first
        long long cards;
    } cases[] = {
        {"every row goes in", {}, true, {}, "997 5001 5001 5001", 11000},
        // A price row in the third chunk ends that step (the two chunks before it stay), a
        // refused card is skipped and moves the cards' commits by one row, a promotion in the
        // second chunk ends that step.
        {"rows refused in later chunks",
         {"alter table APPELPRIX add constraint NO_G3000 check (GCD_INTERNE <> 'G3000')",
          "alter table CLIENT_CARD add constraint NO_CARD6000 check (NUM_CARD <> 'CARD6000')",
          "alter table APPROMO add constraint NO_7000 check (APROMO_PKEY <> 7000)"},
         false,
         {"APPELPRIX : Erreur ", "APPROMO : Erreur "},
         "5001 5001",
         10999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.localExecute(c.localRefusals);
        const Outcome one = fillOn(1);
        const Outcome several = fillOn(kDefaultFillConnections);

        EXPECT_EQ(several.filled, one.filled);
        EXPECT_EQ(several.messages, one.messages);
        EXPECT_EQ(several.information, one.information);
        EXPECT_EQ(several.contents, one.contents);
        for (const auto& table : kLocalTables) {
            EXPECT_EQ(fixtures::groupSizes(several.contents, table),
                      fixtures::groupSizes(one.contents, table))
                << table;
        }
        // What both did: so that the comparison cannot hold for an empty or a failed fill.
        EXPECT_EQ(one.filled, c.filled);
        ASSERT_EQ(one.messages.size(), c.labels.size());
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(one.messages[i].rfind(c.labels[i], 0), 0u) << one.messages[i];
        }
        EXPECT_EQ(fixtures::groupSizes(one.contents, "APPELPRIX"), c.priceCommits);
        EXPECT_EQ(world.localCount("CLIENT_CARD"), c.cards);
        // The chunks went in on several connections, and on one alone with one.
        EXPECT_EQ(one.priceWriters, 1);
        EXPECT_GE(several.priceWriters, 2);
    }
}

}  // namespace
}  // namespace tillsetup::testing

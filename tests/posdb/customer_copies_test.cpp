// The customer and card copies against real shop and local databases.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "insert_modes.h"
#include "pos_world.h"
#include "posdb/copied_tables.h"
#include "posdb/fill_driver.h"
#include "posdb/recent_customers.h"
#include "posdb/table_copier.h"

namespace tillsetup::testing {
namespace {

// Copies customers and their cards from a real shop database to a real local one, and checks which
// rows arrive, how null and blank values change, when commits and repaints fall, and what a
// refused row or a missing table does. SetUp connects both sides and makes the driver for the
// insert mode under test; the tests then write shop rows by SQL, run a copy and read the local
// tables. The Customers step copies the cards as well, so the CustomerCards step is a second pass
// that must cope with cards already present. Messages from failed steps gather in world.failures.
class CustomerCopies : public ::testing::TestWithParam<InsertMode> {
protected:
    void SetUp() override {
        world.connect();
        fill = std::make_unique<FillDriver>(*world.databases, world.view, world.failureRecorder(),
                                            GetParam());
    }

    // A timestamp literal `days` days before now.
    static std::string daysAgo(int days) { return "CURRENT_TIMESTAMP - " + std::to_string(days); }

    // The card, account and date arguments are SQL expressions pasted in as they are, so a text
    // needs its own quotes: "'C3'" is a card, "NULL" is none, and a function call works too. The
    // number also goes into the name and NUM_MODIF_CLIENT.
    void addCustomer(int number, const std::string& card, const std::string& account,
                     const std::string& moved, int active) {
        world.shopExecute(
            {"insert into CLIENT (NUM_CLIENT, NUM_CARTEFIDELITE, NUM_COMPTECLIENT, "
             "NOM_CLIENT, DATE_DERMOUVEMENT, ACTIF, NUM_MODIF_CLIENT) values (" +
             std::to_string(number) + ", " + card + ", " + account + ", 'Nom " +
             std::to_string(number) + "', " + moved + ", " + std::to_string(active) + ", " +
             std::to_string(number) + ")"});
    }

    // True for exactly one local row, so a customer stored twice counts as wrong too.
    bool copied(int number) {
        return world
                   .localRows("select count(*) from CLIENT where NUM_CLIENT = " +
                              std::to_string(number))
                   .at(0)
                   .integer("COUNT") == 1;
    }

    PosWorld world{PosWorld::Shop::Empty};
    std::unique_ptr<FillDriver> fill;
};

// The time of day is kept. 29 June 2026 is day 180 of its year, so going back 180 days lands on 31
// December 2025. A day before 1 March is the 28th in 2026 but the 29th in the leap year 2024.
TEST(DaysBefore, CrossesMonthsAndYears) {
    EXPECT_EQ(daysBefore(db::DateTime{2026, 3, 1, 10, 5, 7}, 1),
              (db::DateTime{2026, 2, 28, 10, 5, 7}));
    EXPECT_EQ(daysBefore(db::DateTime{2026, 6, 29}, 180), (db::DateTime{2025, 12, 31}));
    EXPECT_EQ(daysBefore(db::DateTime{2024, 3, 1}, 1), (db::DateTime{2024, 2, 29}));
}

// A customer is copied for any one of three reasons: a card number that is not blank, a row in
// CLIENT_CARD, or being active with a recent movement. The first two make age and the active flag
// irrelevant.
TEST_P(CustomerCopies, SelectsCardHoldersAndRecentlyActiveCustomers) {
    world.shopExecute({"insert into COMPTE values ('ACC1', '1', 'VIP', 7.5)"});
    // 179 and 181 days stand on either side of the limit; a value exactly on it would depend on
    // the time that passes between insert and copy.
    addCustomer(1, "NULL", "NULL", daysAgo(179), 1);    // recent, active
    addCustomer(2, "NULL", "NULL", daysAgo(181), 1);    // moved too long ago
    addCustomer(3, "'C3'", "'ACC1'", daysAgo(900), 0);  // inactive, with a card
    addCustomer(4, "'   '", "NULL", daysAgo(10), 1);    // blank card, recent
    addCustomer(5, "'   '", "NULL", daysAgo(10), 0);    // blank card, inactive
    // The account does not exist in COMPTE, which must not keep the customer from being copied.
    addCustomer(6, "NULL", "'NOPE'", daysAgo(900), 0);  // no card, but a client_card row
    addCustomer(7, "NULL", "NULL", daysAgo(10), 0);     // recent but inactive
    world.shopExecute({"insert into CLIENT_CARD values (6, 'X6', 2)"});

    EXPECT_TRUE(fill->copy(CopiedTable::Customers));
    EXPECT_TRUE(world.failures.empty());
    // Customers 5 and 7 are both recent but inactive; the blank card of 5 gives it no advantage
    // over 7.
    const std::map<int, bool> expected = {{1, true},  {2, false}, {3, true}, {4, true},
                                          {5, false}, {6, true},  {7, false}};
    for (const auto& [number, wanted] : expected) {
        EXPECT_EQ(copied(number), wanted) << "customer " << number;
    }

    // Customer 4 has a card of three spaces and no account, so it shows both the blank rule and
    // the values used when there is nothing to look up.
    const auto blank = world.localRows(
        "select NUM_CARTEFIDELITE, COMPTE_LISTROUGE, NOM_COND_LIV, REM_CLIENT, NOM_CONDITIONS, "
        "NUM_COMPTECLIENT, DATE_VALIDITE, POINTS from CLIENT where NUM_CLIENT = 4");
    EXPECT_TRUE(blank.at(0).isNull("NUM_CARTEFIDELITE"));
    // No account: the red-list flag "0", no delivery condition, no reduction.
    EXPECT_EQ(blank.at(0).text("COMPTE_LISTROUGE"), "0");
    EXPECT_TRUE(blank.at(0).isNull("NOM_COND_LIV"));
    EXPECT_EQ(blank.at(0).value("REM_CLIENT"), db::Value{0.0});
    EXPECT_TRUE(blank.at(0).isNull("NOM_CONDITIONS"));
    EXPECT_TRUE(blank.at(0).isNull("NUM_COMPTECLIENT"));
    // The shop row sets neither DATE_VALIDITE nor POINTS; the station stores an empty date and an
    // integer zero instead of null.
    EXPECT_EQ(blank.at(0).dateTime("DATE_VALIDITE"), db::DateTime{});
    EXPECT_EQ(blank.at(0).value("POINTS"), db::Value{std::int64_t{0}});

    // Customer 3 takes its red-list flag, delivery condition and reduction from account ACC1, that
    // is '1', 'VIP' and 7.5.
    const auto account = world.localRows(
        "select NUM_CARTEFIDELITE, COMPTE_LISTROUGE, NOM_COND_LIV, REM_CLIENT, NOM_CLIENT "
        "from CLIENT where NUM_CLIENT = 3");
    EXPECT_EQ(account.at(0).text("NUM_CARTEFIDELITE"), "C3");
    EXPECT_EQ(account.at(0).text("COMPTE_LISTROUGE"), "1");
    EXPECT_EQ(account.at(0).text("NOM_COND_LIV"), "VIP");
    EXPECT_DOUBLE_EQ(account.at(0).number("REM_CLIENT"), 7.5);
    EXPECT_EQ(account.at(0).text("NOM_CLIENT"), "Nom 3");

    // The cards came along.
    EXPECT_EQ(world.localCount("CLIENT_CARD"), 1);
}

TEST_P(CustomerCopies, BlankMeansSpacesAndControlCharactersOnly) {
    // A red-list mark of one space and an empty delivery condition, to tell blank and empty apart:
    // the first is kept, the second becomes null.
    world.shopExecute({"insert into COMPTE values ('ACC9', ' ', '', 1.5)"});
    // A tab, a space and character 1 together make a blank card, stored as null. The customer is
    // still copied because it is active and moved recently.
    addCustomer(7, "ASCII_CHAR(9) || ' ' || ASCII_CHAR(1)", "'ACC9'", daysAgo(10), 1);
    // Character 160 makes the card count as filled, and the value is then stored whole: the
    // leading space is not trimmed.
    addCustomer(8, "' ' || ASCII_CHAR(160)", "NULL", daysAgo(10), 1);
    EXPECT_TRUE(fill->copy(CopiedTable::Customers));
    const auto control = world.localRows(
        "select NUM_CARTEFIDELITE, COMPTE_LISTROUGE, NOM_COND_LIV, REM_CLIENT from CLIENT "
        "where NUM_CLIENT = 7");
    EXPECT_TRUE(control.at(0).isNull("NUM_CARTEFIDELITE"));
    // An account's blank red-list mark is not empty: it stays as it is.
    EXPECT_EQ(control.at(0).text("COMPTE_LISTROUGE"), " ");
    EXPECT_TRUE(control.at(0).isNull("NOM_COND_LIV"));
    EXPECT_EQ(control.at(0).value("REM_CLIENT"), db::Value{1.5});
    // A no-break space is a character of its own.
    EXPECT_EQ(world.localRows("select NUM_CARTEFIDELITE from CLIENT where NUM_CLIENT = 8")
                  .at(0)
                  .text("NUM_CARTEFIDELITE"),
              " \u00A0");
}

TEST_P(CustomerCopies, CustomersCommitEvery5000InsertsAndRepaint) {
    // Builds all rows in one block on the server. Each customer has a card number, so all 12000
    // are selected whatever their date.
    world.shopExecute(
        {"EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 12000) DO "
         "BEGIN INSERT INTO CLIENT (NUM_CLIENT, NUM_CARTEFIDELITE, ACTIF, "
         "NUM_MODIF_CLIENT) VALUES (:N, 'K' || :N, 1, :N); N = N + 1; END END"});
    std::vector<std::pair<long long, long long>> repaints;  // (row, committed rows)
    // Each repaint notes the progress row together with the local rows visible at that moment,
    // which ties the commits to the repaints.
    world.view.onProcessMessages = [&] {
        repaints.emplace_back(world.view.progress(Progress::TableRows), world.localCount("CLIENT"));
    };
    EXPECT_TRUE(fill->copy(CopiedTable::Customers));
    // Once after the transactions restart, then at every batch commit. The pulled copy also
    // repaints while a chunk runs, showing what the window showed before.
    repaints.erase(std::unique(repaints.begin(), repaints.end()), repaints.end());
    // 12000 rows make two full batches of 5000 and a rest of 2000. The rest is committed at the
    // end without a repaint of its own, so no pair for 12000 appears.
    EXPECT_EQ(repaints,
              (std::vector<std::pair<long long, long long>>{{0, 0}, {5000, 5000}, {10000, 10000}}));
    EXPECT_EQ(world.localCount("CLIENT"), 12000);
}

TEST_P(CustomerCopies, ASkippedCardMovesTheLaterCommitsOnByOneRow) {
    // Seven cards a customer: commits fall within a customer's cards.
    world.shopExecute(
        {"EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 12000) DO "
         "BEGIN INSERT INTO CLIENT_CARD VALUES (:N / 7, 'K' || :N, 1); "
         "N = N + 1; END END"});
    // The shop gives card K3000 to customer 3000 / 7 = 428, in integer division, so this is the
    // same card already present. Role 5 instead of 1 shows later which version was kept.
    world.localExecute({"insert into CLIENT_CARD values (428, 'K3000', 5)"});
    std::vector<std::pair<long long, long long>> repaints;  // (row, committed rows)
    world.view.onProcessMessages = [&] {
        repaints.emplace_back(world.view.progress(Progress::TableRows),
                              world.localCount("CLIENT_CARD"));
    };
    EXPECT_TRUE(fill->copy(CopiedTable::CustomerCards));
    EXPECT_TRUE(world.failures.empty());
    // Every 5000 inserts: the card already there is not one of them.
    repaints.erase(std::unique(repaints.begin(), repaints.end()), repaints.end());
    // The first pair already counts the seeded card. The 5000th insert falls on row 5001 because
    // one row was skipped, and 5000 inserts plus the seeded card make 5001 committed rows; the
    // next batch ends at 10001 in the same way.
    EXPECT_EQ(repaints,
              (std::vector<std::pair<long long, long long>>{{0, 1}, {5001, 5001}, {10001, 10001}}));
    // 11999 inserted cards and the one that was there before.
    EXPECT_EQ(world.localCount("CLIENT_CARD"), 12000);
    EXPECT_EQ(world.localRows("select TCC_ROLE from CLIENT_CARD where NUM_CARD = 'K3000'")
                  .at(0)
                  .integer("TCC_ROLE"),
              5);
}

TEST_P(CustomerCopies, ARejectedCardIsSkippedAndTheOthersFollow) {
    addCustomer(1, "'C1'", "NULL", daysAgo(1), 1);
    // The refused card lies between two good ones, so Z arrives only if the copy goes on after the
    // refusal.
    world.shopExecute({"insert into CLIENT_CARD values (1, 'A', 1)",
                       "insert into CLIENT_CARD values (1, 'BAD', 1)",
                       "insert into CLIENT_CARD values (1, 'Z', 1)"});
    world.localExecute({"alter table CLIENT_CARD add constraint NO_BAD check (NUM_CARD <> 'BAD')"});
    EXPECT_TRUE(fill->copy(CopiedTable::Customers));
    EXPECT_TRUE(world.failures.empty());
    EXPECT_EQ(world.localCount("CLIENT_CARD"), 2);
    // The maximum is the number of cards in the shop, refused ones included, not the number
    // stored.
    EXPECT_EQ(world.view.progressMaximum(Progress::TableRows), 3);
}

TEST_P(CustomerCopies, TheSecondCardCopyNeverStoresACardTwice) {
    addCustomer(1, "'C1'", "NULL", daysAgo(1), 1);
    world.shopExecute({"insert into CLIENT_CARD values (1, 'A', 1)",
                       "insert into CLIENT_CARD values (1, 'Z', 1)"});
    EXPECT_TRUE(fill->copy(CopiedTable::Customers));
    EXPECT_EQ(world.localCount("CLIENT_CARD"), 2);
    // The first step has already brought both cards, so this pass finds nothing to add and must
    // not report that as a failure.
    EXPECT_TRUE(fill->copy(CopiedTable::CustomerCards));
    EXPECT_TRUE(world.failures.empty());
    EXPECT_EQ(world.localCount("CLIENT_CARD"), 2);

    // Without the customer step before it, the copy skips the cards already there.
    ASSERT_TRUE(fill->emptyTable("client_card"));
    // Z is present with role 5 while the shop says 1. The copy has to add A and leave Z untouched.
    world.localExecute({"insert into CLIENT_CARD values (1, 'Z', 5)"});
    EXPECT_TRUE(fill->copy(CopiedTable::CustomerCards));
    EXPECT_TRUE(world.failures.empty());
    const auto cards = world.localRows("select NUM_CARD, TCC_ROLE from CLIENT_CARD order by 1");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].integer("TCC_ROLE"), 5);
}

TEST_P(CustomerCopies, ACustomerTheLocalTableRejectsEndsTheCopyBeforeTheCards) {
    addCustomer(1, "'C1'", "NULL", daysAgo(1), 1);
    world.shopExecute({"insert into CLIENT_CARD values (1, 'A', 1)"});
    // Takes the number of the shop's customer beforehand, so the local table refuses the insert.
    world.localExecute({"insert into CLIENT (NUM_CLIENT) values (1)"});
    EXPECT_FALSE(fill->copy(CopiedTable::Customers));
    ASSERT_EQ(world.failures.size(), 1u);
    // rfind with position 0 tests whether the message starts with this text; what follows is the
    // database's own error.
    EXPECT_EQ(world.failures[0].rfind("CLIENT : Erreur ", 0), 0u);
    // A refused customer ends the step, whereas a refused card is merely skipped; the cards are
    // not even begun.
    EXPECT_EQ(world.localCount("CLIENT_CARD"), 0);
}

TEST_P(CustomerCopies, CardsCopiedOnlyByTheSecondStepWhenTheFirstDidNot) {
    // There are no CLIENT rows on either side: the second step takes every shop card without
    // asking for its customer.
    world.shopExecute({"insert into CLIENT_CARD values (8, 'A8', 1)",
                       "insert into CLIENT_CARD values (9, 'A9', 3)"});
    EXPECT_TRUE(fill->copy(CopiedTable::CustomerCards));
    const auto cards = world.localRows(
        "select NUM_CLIENT, NUM_CARD, TCC_ROLE from CLIENT_CARD order by NUM_CLIENT");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].text("NUM_CARD"), "A9");
    EXPECT_EQ(cards[1].integer("TCC_ROLE"), 3);
}

TEST_P(CustomerCopies, AShopWithoutCardTable) {
    world.shopExecute({"drop table CLIENT_CARD"});
    addCustomer(1, "'C1'", "NULL", daysAgo(1), 1);
    // Choosing the customers already needs the card table, as a row there is one of the reasons to
    // copy. The message therefore begins with CLIENT and not CLIENTCARD.
    EXPECT_FALSE(fill->copy(CopiedTable::Customers));
    ASSERT_EQ(world.failures.size(), 1u);
    EXPECT_EQ(world.failures[0].rfind("CLIENT : Erreur ", 0), 0u);

    // The count fails silently and the existence test ends the step: false, no message.
    EXPECT_FALSE(fill->copy(CopiedTable::CustomerCards));
    // Still the single message from the customer step.
    EXPECT_EQ(world.failures.size(), 1u);
}

// The card copy inside the customer step skips a refused card. This step skips only cards that are
// already present, so a refusal ends it with a message.
TEST_P(CustomerCopies, ACardTheLocalTableRejectsInTheSecondCopyFailsIt) {
    world.shopExecute({"insert into CLIENT_CARD values (8, 'BAD', 1)"});
    world.localExecute({"alter table CLIENT_CARD add constraint NO_BAD check (NUM_CARD <> 'BAD')"});
    EXPECT_FALSE(fill->copy(CopiedTable::CustomerCards));
    ASSERT_EQ(world.failures.size(), 1u);
    EXPECT_EQ(world.failures[0].rfind("CLIENTCARD : Erreur ", 0), 0u);
}

TEST_P(CustomerCopies, OnlyAnInsertTheLocalTableRefusesSkipsACard) {
    // A column the shop lacks or a value that is no number is not a card the local table
    // refused: the card copy ends with its message.
    const struct {
        // Run after the rows are in place, since the second case updates card B.
        std::vector<std::string> shop;
        const char* names;
    } cases[] = {
        {{"alter table CLIENT_CARD drop TCC_ROLE"}, "TCC_ROLE"},
        {{"alter table CLIENT_CARD alter TCC_ROLE type varchar(20)",
          "update CLIENT_CARD set TCC_ROLE = 'chef' where NUM_CARD = 'B'"},
         "chef"},
    };
    for (const auto& c : cases) {
        // Each case alters the table definition, so it gets databases of its own; the fixture's
        // world and driver are not used here.
        PosWorld shop{PosWorld::Shop::Empty};
        shop.connect();
        FillDriver copies(*shop.databases, shop.view, shop.failureRecorder(), GetParam());
        shop.shopExecute(
            {"insert into CLIENT (NUM_CLIENT, NUM_CARTEFIDELITE, ACTIF) "
             "values (1, 'C1', 1)",
             "insert into CLIENT_CARD values (1, 'A', 1)",
             "insert into CLIENT_CARD values (1, 'B', 2)"});
        shop.shopExecute(c.shop);
        EXPECT_FALSE(copies.copy(CopiedTable::Customers)) << c.names;
        // Stops the test if there is no message, because the next checks read the first one.
        ASSERT_FALSE(shop.failures.empty()) << c.names;
        // The step asked for was Customers, but the prefix names the card copy: the customers were
        // finished, as the count of 1 below confirms.
        EXPECT_EQ(shop.failures[0].rfind("CLIENTCARD : Erreur ", 0), 0u) << shop.failures[0];
        EXPECT_NE(shop.failures[0].find(c.names), std::string::npos) << shop.failures[0];
        EXPECT_EQ(shop.localCount("CLIENT"), 1) << c.names;
        // Card A is valid in the second case and comes to nothing all the same: when the card copy
        // fails, none of its cards remain.
        EXPECT_EQ(shop.localCount("CLIENT_CARD"), 0) << c.names;
    }
}

TEST_P(CustomerCopies, AFailedCardBatchCommitStillStartsTheCountAgain) {
    world.shopExecute(
        {"EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 12000) DO "
         "BEGIN INSERT INTO CLIENT_CARD VALUES (:N, 'K' || :N, 1); N = N + 1; END END"});
    // Makes the first batch commit fail; the ones after it work normally.
    world.refuseNextLocalCommit();
    std::vector<long long> repaints;
    world.view.onProcessMessages = [&] {
        repaints.push_back(world.view.progress(Progress::TableRows));
    };
    // Runs the card copy on its own instead of through the driver, so that its outcome can be read
    // directly.
    TableCopier copier(world.databases->connections(), world.view, GetParam());
    const CopyOutcome cards = copier.run(copyStep(cardsAfterCustomers(), {}));
    EXPECT_TRUE(cards);
    // The commit after 5000 cards fails and that row counts as skipped; the next 5000 commit.
    if (GetParam() == InsertMode::Pulled) {
        // Beside the repaints while each chunk runs, at the rows it started from.
        std::erase_if(repaints, [](long long row) { return row == 0 || row == 5000; });
        repaints.erase(std::unique(repaints.begin(), repaints.end()), repaints.end());
    }
    // Row 5000 has no repaint of its own because its commit failed. The count starts again there,
    // so the next batch ends at 10000; had it not restarted, a commit would have followed at once.
    EXPECT_EQ(repaints, std::vector<long long>{10000});
    EXPECT_TRUE(cards.failure.empty()) << cards.failure;
    // All cards are stored in the end, so the inserts made before the refused commit were not
    // lost.
    EXPECT_EQ(world.localCount("CLIENT_CARD"), 12000);
}

// Runs the customer and card tests once for each insert mode. Their results must agree; only the
// repaints within a chunk may differ, and the tests filter those out.
INSTANTIATE_TEST_SUITE_P(EveryPath, CustomerCopies, everyInsertMode(), insertModeName);

}  // namespace
}  // namespace tillsetup::testing

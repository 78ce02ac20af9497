// The fill's copy steps against real shop and local databases on the test server.
#include <gtest/gtest.h>

#include "db/error.h"
#include "insert_modes.h"
#include "pos_world.h"
#include "posdb/copied_tables.h"
#include "posdb/fill_driver.h"
#include "posdb/row_binder.h"
#include "posdb/table_copier.h"
#include "support/tcp_relay.h"

namespace tillsetup::testing {
namespace {

// Runs each TEST_P once per InsertMode. What ends up in the tables and the messages must be the
// same in every mode; the tests branch on Pulled only for how often the window repaints and how
// many rows are committed at that moment. SetUp connects the world first and then builds the
// driver from its databases and view.
class TableCopies : public ::testing::TestWithParam<InsertMode> {
protected:
    void SetUp() override {
        world.connect();
        // The driver takes the databases by dereferencing world.databases, so the world has to be
        // connected before this line.
        fill = std::make_unique<FillDriver>(*world.databases, world.view, world.failureRecorder(),
                                            GetParam());
    }
    // The shop's promotions become 1 .. count, all active.
    void onlyActivePromotions(int count) {
        // The same N serves as key and as modification number, so a promotion's key is also its
        // place in the copy: key 7000 is met on row 7000. Tests that name a row by its key rely on
        // this.
        world.shopExecute(
            {"delete from APPROMO",
             "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= " + std::to_string(count) +
                 ") DO BEGIN INSERT INTO APPROMO (APROMO_PKEY, NUM_MODIF_APP, "
                 "ACTIVE_APP) VALUES (:N, :N, 1); N = N + 1; END END"});
    }

    PosWorld world;
    // Declared after world, so it is destroyed first, while the databases and the view it was
    // given still exist.
    std::unique_ptr<FillDriver> fill;
};

// readAs returns the converted value and readInto writes it over an existing one; both must give
// the same result for each kind and null rule.
TEST(ReadAs, KindsAndNullRules) {
    struct Case {
        db::Value source;
        ValueKind kind;
        NullRule nulls;
        db::Value expected;
    };
    // The rules differ in small ways. KindDefault turns null into the kind's empty value, KeepNull
    // leaves it. BlankToNull counts spaces and control characters as blank, but not \xA0, and does
    // not trim: " 12 " keeps its spaces. EmptyToZero changes only null and the empty string, so a
    // single space stays a space.
    const std::vector<Case> cases = {
        {db::Value{}, ValueKind::Text, NullRule::KindDefault, std::string()},
        {db::Value{}, ValueKind::Integer, NullRule::KindDefault, std::int64_t{0}},
        {db::Value{}, ValueKind::Float, NullRule::KindDefault, 0.0},
        {db::Value{}, ValueKind::DateTime, NullRule::KindDefault, db::DateTime{}},
        {db::Value{}, ValueKind::Integer, NullRule::KeepNull, db::Value{}},
        {std::int64_t{4}, ValueKind::Integer, NullRule::KeepNull, std::int64_t{4}},
        {std::string("   "), ValueKind::Text, NullRule::BlankToNull, db::Value{}},
        {db::Value{}, ValueKind::Text, NullRule::BlankToNull, db::Value{}},
        {std::string(" 12 "), ValueKind::Text, NullRule::BlankToNull, std::string(" 12 ")},
        {std::string(""), ValueKind::Text, NullRule::EmptyToZero, std::string("0")},
        {db::Value{}, ValueKind::Text, NullRule::EmptyToZero, std::string("0")},
        {std::string(" "), ValueKind::Text, NullRule::EmptyToZero, std::string(" ")},
        {std::string("1"), ValueKind::Text, NullRule::EmptyToZero, std::string("1")},
        {std::int64_t{3}, ValueKind::Float, NullRule::KindDefault, 3.0},
        {5.5, ValueKind::Float, NullRule::KindDefault, 5.5},
        {std::string("\t\x01 \x1F"), ValueKind::Text, NullRule::BlankToNull, db::Value{}},
        {std::string(" \xA0"), ValueKind::Text, NullRule::BlankToNull, std::string(" \xA0")},
        {std::int64_t{7}, ValueKind::Text, NullRule::BlankToNull, std::string("7")},
    };
    // What a parameter held for the row before must not show through.
    const std::vector<db::Value> before = {db::Value{}, std::int64_t{9}, std::string(40, 'x'),
                                           std::string("ab")};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(readAs(cases[i].source, cases[i].kind, cases[i].nulls), cases[i].expected)
            << "case " << i;
        // Each case is written over a null, a number, a long text and a short one. A result
        // shorter than what was held, such as "0" over forty x, shows whether the old text is
        // really replaced.
        for (const auto& held : before) {
            // A fresh copy for each round, since readInto changes its target.
            db::Value target = held;
            readInto(cases[i].source, cases[i].kind, cases[i].nulls, target);
            EXPECT_EQ(target, cases[i].expected) << "case " << i << " over " << held.index();
        }
    }
}

// The limit itself counts, 7200 being dated and 7199 not. Spaces around the number are ignored,
// but the whole text must be a number: "72a0" does not pass for its leading 72.
TEST(PublicationDate, FromVersion7200On) {
    EXPECT_FALSE(hasPublicationDate("7199"));
    EXPECT_TRUE(hasPublicationDate("7200"));
    EXPECT_TRUE(hasPublicationDate(" 7300 "));
    EXPECT_FALSE(hasPublicationDate("72a0"));
    EXPECT_FALSE(hasPublicationDate(""));
}

// Runs the twelve steps on one driver, counts what each one left in the local table, then looks at
// single values where a null rule or a conversion could go wrong.
TEST_P(TableCopies, ReferenceStepsCopyEveryRowWithTheirNullRules) {
    // Prepares two values for the checks below: a null coefficient that must arrive as 0.0, and a
    // VAT rate with a fraction, which would show a copy that went through an integer.
    world.shopExecute({"update DEVISES set COEF_MAGASIN = null where CODE_DEVISE = 'C1'",
                       "update TVA set TAUX_TVA = 5.5 where CODE_TVA = 1"});
    const struct {
        CopiedTable copy;
        const char* table;
    } steps[] = {{CopiedTable::Currencies, "DEVISES"},
                 {CopiedTable::Cashiers, "CAISSIERES"},
                 {CopiedTable::TillKeys, "CONFCAISSE"},
                 {CopiedTable::VatRates, "TVA"},
                 {CopiedTable::Departments, "RAYON"},
                 {CopiedTable::CustomerTerms, "CONDITIONS"},
                 {CopiedTable::Discounts, "REMISE"},
                 {CopiedTable::Titles, "CIVILITE"},
                 {CopiedTable::ValueTypes, "CVTYPE"},
                 {CopiedTable::PriceLookup, "APPELPRIX"},
                 {CopiedTable::LinkedProducts, "PRODUITSLIES"},
                 {CopiedTable::Promotions, "APPROMO"}};
    for (const auto& step : steps) {
        EXPECT_TRUE(fill->copy(step.copy)) << step.table;
        // The expected count comes from the fixture's description of the shop and not from the
        // shop itself, so that rows a step leaves out on purpose, such as inactive promotions, are
        // reckoned with.
        EXPECT_EQ(world.localCount(step.table),
                  fixtures::expectedCopiedRows(fixtures::smallShop(), step.table))
            << step.table;
    }
    EXPECT_TRUE(world.failures.empty());

    auto devise =
        world.localRows("select COEF_MAGASIN, NOM_DEVISE from DEVISES where CODE_DEVISE = 'C1'");
    // Compared as a whole db::Value, so a null or an integer 0 would not pass for the floating
    // 0.0.
    EXPECT_EQ(devise.at(0).value("COEF_MAGASIN"), db::Value{0.0});
    EXPECT_EQ(devise.at(0).text("NOM_DEVISE"), "Devise 1");
    // The fixture leaves CODE_TVA null on every fourth key.
    EXPECT_TRUE(world.localRows("select CODE_TVA from CONFCAISSE where CODE_CLE = 'K4'")
                    .at(0)
                    .isNull("CODE_TVA"));
    // The counterpart to K4: a key that has a VAT code keeps it, so the null above comes from the
    // source row and not from a column left unfilled.
    EXPECT_EQ(world.localRows("select CODE_TVA from CONFCAISSE where CODE_CLE = 'K5'")
                  .at(0)
                  .integer("CODE_TVA"),
              3);
    EXPECT_DOUBLE_EQ(
        world.localRows("select TAUX_TVA from TVA where CODE_TVA = 1").at(0).number("TAUX_TVA"),
        5.5);
    // Inactive promotions stay on the server; linked products keep their dates and nulls.
    EXPECT_EQ(world.localRows("select count(*) from APPROMO where APROMO_PKEY > 20")
                  .at(0)
                  .integer("COUNT"),
              0);
    const auto linked = world.localRows(
        "select DATEFIN, DATEDEB, PRIX_ACHAT_HT, FOURLIB from PRODUITSLIES where PRODL_PKEY = 7");
    // A default db::DateTime is also what readAs gives for a null moment under KindDefault, so
    // this column holds a value and not a null.
    EXPECT_EQ(linked.at(0).dateTime("DATEFIN"), db::DateTime{});
    EXPECT_EQ(linked.at(0).dateTime("DATEDEB"), (db::DateTime{2026, 1, 1}));
    EXPECT_DOUBLE_EQ(linked.at(0).number("PRIX_ACHAT_HT"), 9.5);
    EXPECT_EQ(linked.at(0).text("FOURLIB"), "Fournisseur 7");
}

// With no rows the step still succeeds, shows its progress bar and ends both transactions.
TEST_P(TableCopies, AnEmptySourceTableCommitsNothingAndSucceeds) {
    world.shopExecute({"delete from CIVILITE"});
    EXPECT_TRUE(fill->copy(CopiedTable::Titles));
    EXPECT_EQ(world.localCount("CIVILITE"), 0);
    // The maximum is 1 and not 0 although there is nothing to count.
    EXPECT_EQ(world.view.progressMaximum(Progress::TableRows), 1);
    EXPECT_TRUE(world.view.progressShown(Progress::TableRows));
    EXPECT_FALSE(world.view.progressShown(Progress::Download));
    // A step that succeeds leaves no transaction open on either side, unlike a failed one, whose
    // local transaction stays active until the next unit of work.
    EXPECT_FALSE(world.databases->connections().localTransaction.active());
    EXPECT_FALSE(world.databases->connections().shopTransaction.active());
    EXPECT_TRUE(world.failures.empty());
}

// A step that fails reports once and returns false; the driver stays usable, and the next step
// copies its table in full.
TEST_P(TableCopies, AMissingSourceTableGivesOneMessageAndTheNextStepRuns) {
    world.shopExecute({"drop table DEVISES"});
    EXPECT_FALSE(fill->copy(CopiedTable::Currencies));
    ASSERT_EQ(world.failures.size(), 1u);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The other tests check their labels the same way.
    EXPECT_EQ(world.failures[0].rfind("DEVISES : Erreur ", 0), 0u) << world.failures[0];
    EXPECT_NE(world.failures[0].find("DEVISES"), std::string::npos);
    // Something must follow the label, namely the error's own text.
    EXPECT_GT(world.failures[0].size(), std::string("DEVISES : Erreur ").size());

    EXPECT_TRUE(fill->copy(CopiedTable::Cashiers));
    EXPECT_EQ(world.localCount("CAISSIERES"), fixtures::smallShop().cashiers);
    // Still the one message from the step before: a success adds none.
    EXPECT_EQ(world.failures.size(), 1u);
}

TEST_P(TableCopies, ALocalConstraintEndsTheStepWithItsMessage) {
    // This row is in place before the copy, so the shop's department 3 collides with it after two
    // rows have gone in.
    world.localExecute({"insert into RAYON (CODE_RAYON) values (3)"});
    EXPECT_FALSE(fill->copy(CopiedTable::Departments));
    ASSERT_EQ(world.failures.size(), 1u);
    EXPECT_EQ(world.failures[0].rfind("RAYON : Erreur ", 0), 0u);
    // Nothing of the step was committed; the next unit of work discards the two rows before.
    EXPECT_TRUE(fill->emptyTable("CIVILITE"));
    // Only the row inserted by hand is left. Had the pending rows been committed by emptyTable's
    // unit of work, the count would be 3.
    EXPECT_EQ(world.localCount("RAYON"), 1);
}

// The publication date is copied only from version 7200 on; every other column arrives whatever
// the version.
TEST_P(TableCopies, PriceLookupFollowsThePosVersion) {
    world.shopExecute(
        {"update PRODUIT set DATE_PUBLICATION = TIMESTAMP '2025-06-01 10:30:00' "
         "where GCD_FABRICANT = 'F3'"});
    const struct {
        const char* version;
        bool dated;
    } cases[] = {{"7199", false}, {"7200", true}, {"abc", false}};
    for (const auto& c : cases) {
        // The driver was built in SetUp and is kept through the loop, so a version changed here
        // has to take effect at the next copy.
        world.station.cp_pv_code = c.version;
        // Each round copies the same products, so the rows of the round before have to go first.
        ASSERT_TRUE(fill->emptyTable("AppelPrix"));
        EXPECT_TRUE(fill->copy(CopiedTable::PriceLookup)) << c.version;
        EXPECT_EQ(world.localCount("APPELPRIX"), fixtures::smallShop().products);
        const auto dated =
            world.localRows("select DATE_PUBLICATION from APPELPRIX where GCD_INTERNE = 'G3'");
        const auto undated =
            world.localRows("select DATE_PUBLICATION from APPELPRIX where GCD_INTERNE = 'G10'");
        if (c.dated) {
            EXPECT_EQ(dated.at(0).dateTime("DATE_PUBLICATION"), (db::DateTime{2025, 6, 1, 10, 30}));
        } else {
            // A version that is too old, or is no number at all, leaves null even though the shop
            // has a date for this product.
            EXPECT_TRUE(dated.at(0).isNull("DATE_PUBLICATION")) << c.version;
        }
        // The fixture's product 10 has no publication date: it stays null.
        EXPECT_TRUE(undated.at(0).isNull("DATE_PUBLICATION")) << c.version;
    }
    EXPECT_TRUE(world.failures.empty());

    // These are the rows of the last round, copied under version "abc", so none of the columns
    // checked here may depend on a valid version.
    const auto row = world.localRows(
        "select CODE_COURT, LIB_PRODUIT, CODE_RAYON, PRIX_VTECLI_TTC, DATE_FINPROMOTION, "
        "CODE_TVA, GCD_FABRICANT, REF_FOURNISSEUR, CODE_SERIEL, MULTI_TVA_T2 from APPELPRIX "
        "where GCD_INTERNE = 'G3'");
    EXPECT_EQ(row.at(0).text("CODE_COURT"), "CC3");
    EXPECT_EQ(row.at(0).text("LIB_PRODUIT"), "Produit numero 3");
    EXPECT_EQ(row.at(0).integer("CODE_RAYON"), 4);
    EXPECT_DOUBLE_EQ(row.at(0).number("PRIX_VTECLI_TTC"), 1.3);
    EXPECT_EQ(row.at(0).dateTime("DATE_FINPROMOTION"), (db::DateTime{2026, 12, 31}));
    EXPECT_EQ(row.at(0).integer("CODE_TVA"), 1);
    EXPECT_EQ(row.at(0).text("GCD_FABRICANT"), "F3");
    EXPECT_EQ(row.at(0).text("REF_FOURNISSEUR"), "REF3");
    EXPECT_EQ(row.at(0).text("CODE_SERIEL"), "SER3");
    EXPECT_DOUBLE_EQ(row.at(0).number("MULTI_TVA_T2"), 21.0);
}

// The version asks for the publication date but the shop's table lacks the column. The step must
// still succeed and copy every product, with a null date.
TEST_P(TableCopies, PriceLookupWithoutThePublicationColumnOnTheServer) {
    world.shopExecute({"alter table PRODUIT drop DATE_PUBLICATION"});
    world.station.cp_pv_code = "7200";
    EXPECT_TRUE(fill->copy(CopiedTable::PriceLookup));
    if (GetParam() == InsertMode::Pulled) {
        // Once after the transactions restart, then at the one chunk's end.
        EXPECT_GE(world.view.processMessagesCalls, 2);
    } else {
        // Once after the transactions restart, then at every row.
        EXPECT_EQ(world.view.processMessagesCalls, fixtures::smallShop().products + 1);
    }
    EXPECT_EQ(world.localCount("APPELPRIX"), fixtures::smallShop().products);
    // Counts the dates that are there, so 0 means that no row got one, neither a real date nor a
    // default.
    EXPECT_EQ(world.localRows("select count(*) from APPELPRIX where DATE_PUBLICATION is not null")
                  .at(0)
                  .integer("COUNT"),
              0);
}

// Committed rows of a local table, as another attachment sees them while the copy runs.
long long committed(PosWorld& world, const std::string& table) {
    return world.localCount(table);
}

// The 12000 rows fall into commits of 5001, 5001 and 1998. The repaint hook looks at the committed
// count around the first two commits, and the final count shows that the short last part is
// committed too.
TEST_P(TableCopies, LongCopiesCommitAfterEvery5001Rows) {
    // The shop's own rows go first, so that the progress number is exactly the number of rows
    // copied from this set.
    world.shopExecute({"delete from PRODUITSLIES",
                       "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 12000) DO "
                       "BEGIN INSERT INTO PRODUITSLIES (PRODL_PKEY, NUM_MODIF) VALUES (:N, :N); "
                       "N = N + 1; END END"});
    // Seen at the start of a row (before its insert): rows committed so far.
    std::map<long long, long long> seen;
    // The hook runs inside the copy, which makes it the one place from which the state between two
    // commits can be seen.
    world.view.onProcessMessages = [&] {
        const long long row = world.view.progress(Progress::TableRows);
        if (row == 5001 || row == 5002 || row == 10002 || row == 10003) {
            seen[row] = committed(world, "PRODUITSLIES");
        }
    };
    EXPECT_TRUE(fill->copy(CopiedTable::LinkedProducts));
    if (GetParam() == InsertMode::Pulled) {
        // A repaint at the end of each chunk, once its rows are committed (and more while a
        // chunk runs).
        EXPECT_GE(world.view.processMessagesCalls, 3);
        // The pulled copy reports at a chunk's end, after its commit, so row 5001 already sees
        // 5001 rows. The progress never stands at 5002 or 10003 when the hook runs, and those keys
        // stay out of the map.
        EXPECT_EQ(seen, (std::map<long long, long long>{{5001, 5001}, {10002, 10002}}));
    } else {
        // The window repaints at every row, and not before the first.
        EXPECT_EQ(world.view.processMessagesCalls, 12000);
        // Here the hook runs before the row's insert. At row 5001 only 5000 rows are in and none
        // is committed; the commit follows that row, so row 5002 sees 5001. The second commit
        // shows in the same way between 10002 and 10003.
        EXPECT_EQ(seen, (std::map<long long, long long>{
                            {5001, 0}, {5002, 5001}, {10002, 5001}, {10003, 10002}}));
    }
    EXPECT_EQ(world.localCount("PRODUITSLIES"), 12000);
}

// A failure costs only the rows since the last commit: 5001 stay, and the 1998 rows from 5002 to
// 6999 are lost.
TEST_P(TableCopies, AFailureAtRow7000KeepsTheFirst5001Rows) {
    onlyActivePromotions(8000);
    // A check constraint lets the failure happen at one chosen row in the middle of the second
    // commit's worth.
    world.localExecute({"alter table APPROMO add constraint NO_7000 check (APROMO_PKEY <> 7000)"});
    EXPECT_FALSE(fill->copy(CopiedTable::Promotions));
    ASSERT_EQ(world.failures.size(), 1u);
    EXPECT_EQ(world.failures[0].rfind("APPROMO : Erreur ", 0), 0u);
    EXPECT_EQ(world.localCount("APPROMO"), 5001);
    // The step leaves rows 5002 to 6999 pending; the next unit of work discards them.
    EXPECT_TRUE(world.databases->connections().localTransaction.active());
    // Copying another table is enough to show that the pending promotions are discarded and not
    // committed along with the currencies.
    EXPECT_TRUE(fill->copy(CopiedTable::Currencies));
    EXPECT_EQ(world.localCount("APPROMO"), 5001);
    // Together with the count, a highest key of 5001 shows that the rows kept are the first ones
    // in order, without a gap.
    EXPECT_EQ(world.localRows("select max(APROMO_PKEY) from APPROMO").at(0).integer("MAX"), 5001);
}

// The commit after row 5001 falls inside a run of 6000 equal modification numbers. A copy that
// went on with the numbers above 7 would lose the last 999 rows, and one that went on from 7 would
// meet rows it already has.
TEST_P(TableCopies, LongCopiesKeepTheirOrderThroughTiedAndNullKeys) {
    // One modification number for all: a commit's worth of rows ends within the tie.
    world.shopExecute({"delete from PRODUITSLIES",
                       "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 6000) DO "
                       "BEGIN INSERT INTO PRODUITSLIES (PRODL_PKEY, NUM_MODIF) VALUES (:N, 7); "
                       "N = N + 1; END END"});
    std::map<long long, long long> seen;  // committed rows at the chunk's end or row's start
    world.view.onProcessMessages = [&] {
        const long long row = world.view.progress(Progress::TableRows);
        if (row == 5001 || row == 5002) {
            seen[row] = committed(world, "PRODUITSLIES");
        }
    };
    EXPECT_TRUE(fill->copy(CopiedTable::LinkedProducts));
    // The pulled copy is seen after its commit, the others before the row's insert. The at() call
    // also fails the test if the hook never saw row 5001.
    EXPECT_EQ(seen.at(5001), GetParam() == InsertMode::Pulled ? 5001 : 0);
    EXPECT_EQ(world.localCount("PRODUITSLIES"), 6000);
    // A promotion without a modification number still comes first, as the server sorts it:
    // the copy meets it on its first row.
    onlyActivePromotions(30);
    world.shopExecute({"update APPROMO set NUM_MODIF_APP = null where APROMO_PKEY = 30"});
    // Key 30 would be the last of the thirty rows by its number. Refusing it locally makes its
    // place visible: the progress stops at 1 if the null sorts first, and at 30 if it sorts last.
    world.localExecute({"alter table APPROMO add constraint NOT_30 check (APROMO_PKEY <> 30)"});
    EXPECT_FALSE(fill->copy(CopiedTable::Promotions));
    EXPECT_EQ(world.view.progress(Progress::TableRows), 1);
    EXPECT_EQ(world.localCount("APPROMO"), 0);
}

// The inserts all go through and only the commit fails. The step must report that like any other
// error and not count itself as done.
TEST_P(TableCopies, ARefusedCommitEndsTheStepWithItsMessage) {
    const struct {
        CopiedTable copy;
        const char* label;
        const char* table;
    } steps[] = {{CopiedTable::Currencies, "DEVISES : Erreur ", "DEVISES"},
                 {CopiedTable::Promotions, "APPROMO : Erreur ", "APPROMO"},
                 {CopiedTable::Customers, "CLIENT : Erreur ", "CLIENT"}};
    for (const auto& step : steps) {
        // Cleared for each step, so that the size of 1 below speaks for this step alone.
        world.failures.clear();
        // Only the next commit is refused, so this has to be armed again for each step.
        world.refuseNextLocalCommit();
        EXPECT_FALSE(fill->copy(step.copy)) << step.table;
        ASSERT_EQ(world.failures.size(), 1u) << step.table;
        EXPECT_EQ(world.failures[0].rfind(step.label, 0), 0u) << world.failures[0];
        EXPECT_NE(world.failures[0].find("commit refused"), std::string::npos) << world.failures[0];
        EXPECT_EQ(world.localCount(step.table), 0) << step.table;
    }
}

// Although rows may travel in blocks, the message and the progress must point to the single row
// that was refused, here number 137 of 300.
TEST_P(TableCopies, ARowTheLocalTableRefusesMidBlockIsTheOneNamed) {
    onlyActivePromotions(300);
    // The shop's promotion 137 runs into this row's key; the 136 before it go in without trouble.
    world.localExecute({"insert into APPROMO (APROMO_PKEY) values (137)"});
    EXPECT_FALSE(fill->copy(CopiedTable::Promotions));
    ASSERT_EQ(world.failures.size(), 1u);
    EXPECT_EQ(world.failures[0].rfind("APPROMO : Erreur ", 0), 0u);
    EXPECT_NE(world.failures[0].find("= 137"), std::string::npos) << world.failures[0];
    // The window saw the rows up to the refused one, as the copy reached them.
    EXPECT_EQ(world.view.progress(Progress::TableRows), 137);
    if (GetParam() == InsertMode::Pulled) {
        // The wait for a chunk repaints as well, more often on a loaded machine.
        EXPECT_GE(world.view.processMessagesCalls, 137);
    } else {
        // One repaint for each row reached, the refused one included, and none after it.
        EXPECT_EQ(world.view.processMessagesCalls, 137);
    }
    // Only the row inserted by hand. The 136 before the failure were never committed, as 300 rows
    // do not reach the first commit.
    EXPECT_EQ(world.localCount("APPROMO"), 1);
}

// Cuts the shop's line during one copy, lets the next step run into the dead connection, then
// brings the shop back and cuts the local line. Each of the three steps must return false and add
// exactly one message under its own label.
TEST_P(TableCopies, ADatabaseThatGoesAwayMidCopyEndsTheStepsWithTheirMessages) {
    // More than one commit's worth, so that the pulled copy sees the shop go between chunks.
    world.shopExecute({"delete from PRODUITSLIES",
                       "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 6000) DO "
                       "BEGIN INSERT INTO PRODUITSLIES (PRODL_PKEY, NUM_MODIF) VALUES (:N, :N); "
                       "N = N + 1; END END"});
    // Both databases are reached through a line that is cut mid-copy, as a network or a server
    // that goes away.
    TcpRelay shopLine("127.0.0.1", serverPort(world.server));
    TcpRelay localLine("127.0.0.1", serverPort(world.server));
    auto& connections = world.databases->connections();
    // The world connected directly in SetUp, so both connections are closed and opened again
    // through the relays.
    connections.shopConnection.close();
    connections.shopConnection.connect(through(shopLine, world.shop.params()));
    connections.localConnection.close();
    connections.localConnection.connect(through(localLine, world.local.params()));

    bool cut = false;
    world.view.onProcessMessages = [&] {
        // The test is for at least 100 and not exactly 100, since the pulled copy may not repaint
        // at that very row; the flag keeps the cut to a single time.
        if (!cut && world.view.progress(Progress::TableRows) >= 100) {
            cut = true;
            shopLine.cut();
        }
    };
    EXPECT_FALSE(fill->copy(CopiedTable::LinkedProducts));
    // Shows that the step failed after the line was cut, and not for some reason before row 100.
    EXPECT_TRUE(cut);
    ASSERT_EQ(world.failures.size(), 1u);
    EXPECT_EQ(world.failures[0].rfind("PRODUITSLIES : Erreur ", 0), 0u);
    // Only an upper bound: how much was committed before the cut depends on the mode.
    EXPECT_LT(world.localCount("PRODUITSLIES"), 6000);

    // The next step meets the lost connection at once and says so.
    EXPECT_FALSE(fill->copy(CopiedTable::Promotions));
    ASSERT_EQ(world.failures.size(), 2u);
    EXPECT_EQ(world.failures[1].rfind("APPROMO : Erreur ", 0), 0u);

    // The local database going away ends a step the same way.
    connections.shopConnection.close();
    // Straight to the server, without the relay, so that from here on only the local line can
    // fail.
    connections.shopConnection.connect(world.shop.params());
    world.view.onProcessMessages = [&] {
        if (world.view.progress(Progress::TableRows) >= 10) {
            localLine.cut();
        }
    };
    EXPECT_FALSE(fill->copy(CopiedTable::PriceLookup));
    ASSERT_EQ(world.failures.size(), 3u);
    EXPECT_EQ(world.failures[2].rfind("APPELPRIX : Erreur ", 0), 0u);
}

// Gives one run per mode to the TEST_P tests, with the mode's name in the test's name. The plain
// TESTs above do not depend on the mode and run once.
INSTANTIATE_TEST_SUITE_P(EveryPath, TableCopies, everyInsertMode(), insertModeName);

}  // namespace
}  // namespace tillsetup::testing

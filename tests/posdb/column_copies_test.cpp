// Each reference step copies every column of every row to the column of the same role: the
// fixture gives each column of a row its own value, and the local rows are compared with the
// shop's column by column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "insert_modes.h"
#include "pos_world.h"
#include "posdb/fill_driver.h"

namespace tillsetup::testing {
namespace {

// A column a step's check sets to null on the shop's first row, and what the station then holds.
struct NullCase {
    // Used in the update statement and compared, case included, with the name the server returns,
    // so it is written in upper case.
    const char* column;
    // Compared exactly, type included: an integer zero does not match a floating-point zero, hence
    // the separate kZero and kZeroFloat.
    db::Value becomes;
};

// Describes one copy step to the single test below; a further step is covered by adding an entry
// to kSteps.
struct StepColumns {
    CopiedTable copy;
    const char* table;
    const char* columns;  // the same names on both sides
    // Chooses the rows that receive the nulls, those with the smallest key, and sorts both sides.
    // It need not be unique: REMISE can hold several rows with one NOM_CONDITIONS.
    const char* key;
    std::vector<NullCase> nulls;  // the only nulls the check accepts
};

const db::Value kNull{};
const db::Value kEmpty{std::string()};
const db::Value kZero{std::int64_t{0}};
const db::Value kZeroFloat{0.0};

// What a null turns into depends on the step, not just on the column: CODE_TVA stays null in
// CONFCAISSE but becomes 0 in RAYON.
const std::vector<StepColumns> kSteps = {
    {CopiedTable::Currencies,
     "DEVISES",
     "CODE_DEVISE, NOM_DEVISE, COEF_OFFICIEL, COEF_MAGASIN, TOTAL",
     "CODE_DEVISE",
     {{"NOM_DEVISE", kEmpty}, {"COEF_MAGASIN", kZeroFloat}}},
    {CopiedTable::Cashiers,
     "CAISSIERES",
     "NUM_CAISSIERE, NOM_CAISSIERE, NUM_CLOTURE, MOT_DE_PASSE",
     "NUM_CAISSIERE",
     {{"NUM_CLOTURE", kZero}, {"MOT_DE_PASSE", kEmpty}}},
    {CopiedTable::TillKeys,
     "CONFCAISSE",
     "CODE_CLE, CAPTION, HINT, CODE_GROUP, CODE_ACTION, CODE_FUNC, MACRO, BITMAP, INDEX_DLL, "
     "VALEUR, ASK_PRICE, FRAIS, CLOTURE, MONTANT, ASK_INFO, PRINT_TICKET, DEVISE, CODE_TVA, "
     "TIROIR, CODE_COMPTABILITE, SUPERVISOR",
     "CODE_CLE",
     {{"CAPTION", kEmpty}, {"VALEUR", kZero}, {"MONTANT", kZeroFloat}, {"CODE_TVA", kNull}}},
    {CopiedTable::VatRates, "TVA", "CODE_TVA, TAUX_TVA", "CODE_TVA", {{"TAUX_TVA", kZeroFloat}}},
    {CopiedTable::Departments,
     "RAYON",
     "CODE_RAYON, CODE_TVA, NOM_RAYON, SIGNE_CAISSE",
     "CODE_RAYON",
     {{"CODE_TVA", kZero}, {"NOM_RAYON", kEmpty}}},
    {CopiedTable::CustomerTerms,
     "CONDITIONS",
     "NOM_CONDITIONS, REM_BASE, REM_EXCEPTION, REM_FINANNEE, IND_REM_IMMEDIATE, "
     "TICKETS_FIDELITE, ARTICLES_FIDELITE, IND_FIDELITE, TYPE_CONDITION",
     "NOM_CONDITIONS",
     {{"REM_BASE", kZeroFloat}, {"TYPE_CONDITION", kZero}}},
    {CopiedTable::Discounts,
     "REMISE",
     "NOM_CONDITIONS, CODE_RAYON, REM_BASE, REM_EXCEPTION, IND_REM_IMMEDIATE",
     "NOM_CONDITIONS",
     {{"REM_EXCEPTION", kZeroFloat}, {"IND_REM_IMMEDIATE", kZero}}},
    {CopiedTable::Titles,
     "CIVILITE",
     "CODE_CIVILITE, NOM_CIVILITE",
     "CODE_CIVILITE",
     {{"NOM_CIVILITE", kEmpty}}},
    {CopiedTable::ValueTypes,
     "CVTYPE",
     "CODE_TYPE, LIBELLE_TYPE, DOMAINE, VALEUR",
     "CODE_TYPE",
     {{"DOMAINE", kEmpty}, {"VALEUR", kZero}}},
};

// Numbers compare by value whatever their width; everything else as it is.
bool sameValue(const db::Value& shop, const db::Value& station) {
    const auto numeric = [](const db::Value& v) {
        return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v);
    };
    // An integer 3 in the shop equals 3.0 on the station. A number against a text falls through to
    // the plain comparison and is unequal, since the two hold different types.
    if (numeric(shop) && numeric(station)) {
        return db::toDouble(shop) == db::toDouble(station);
    }
    return shop == station;
}

class ColumnCopies : public ::testing::TestWithParam<InsertMode> {
protected:
    void SetUp() override {
        // The driver copies over the connections opened here, so this comes before any copy.
        world.connect();
        fill = std::make_unique<FillDriver>(*world.databases, world.view, world.failureRecorder(),
                                            GetParam());
    }
    PosWorld world;
    // Made in SetUp because it needs the connected world and the test parameter. Declared after
    // world, it is destroyed first.
    std::unique_ptr<FillDriver> fill;
};

TEST_P(ColumnCopies, EveryColumnLandsInItsOwnColumn) {
    for (const auto& step : kSteps) {
        // One test walks through all the steps, so the table name is attached to each failure
        // message.
        SCOPED_TRACE(step.table);
        for (const auto& null : step.nulls) {
            // For DEVISES this gives "update DEVISES set NOM_DEVISE = null where CODE_DEVISE =
            // (select min(CODE_DEVISE) from DEVISES)". It has to run before the copy, which must
            // meet the null.
            world.shopExecute({std::string("update ") + step.table + " set " + null.column +
                               " = null where " + step.key + " = (select min(" + step.key +
                               ") from " + step.table + ")"});
        }
        ASSERT_TRUE(fill->copy(step.copy));
        // The second column breaks ties where the key repeats. Without a fixed order, row r could
        // be a different record on each side.
        const std::string select = std::string("select ") + step.columns + " from " + step.table +
                                   " order by " + step.key + ", 2";
        const auto shop = world.shopRows(select);
        const auto station = world.localRows(select);
        // Must stop the test on a mismatch, because station is indexed below with the shop's row
        // numbers.
        ASSERT_EQ(station.size(), shop.size());
        // With an empty shop table the loops would compare nothing and the step would pass
        // unchecked.
        ASSERT_FALSE(shop.empty());
        for (std::size_t r = 0; r < shop.size(); ++r) {
            for (std::size_t c = 0; c < shop[r].size(); ++c) {
                const std::string& column = shop[r].name(c);
                const db::Value& source = shop[r].value(c);
                const db::Value& copied = station[r].value(c);
                if (!db::isNull(source)) {
                    EXPECT_TRUE(sameValue(source, copied))
                        << "row " << r << " column " << column << ": " << db::toText(source)
                        << " became " << db::toText(copied);
                    continue;
                }
                const auto rule =
                    std::find_if(step.nulls.begin(), step.nulls.end(),
                                 [&](const NullCase& n) { return column == n.column; });
                // A null outside the list would weaken the check, as it cannot show which column
                // it came from. The assertion also protects the next line, which dereferences
                // rule.
                ASSERT_NE(rule, step.nulls.end()) << "an unlisted null in " << column;
                // Uses exact equality rather than sameValue, so a null that became a zero of the
                // wrong type is caught.
                EXPECT_EQ(copied, rule->becomes) << "row " << r << " column " << column;
            }
        }
    }
    // A step can return true and still have reported something; this makes sure none did.
    EXPECT_TRUE(world.failures.empty());
}

// Repeats the test for each insert mode, so every way of writing rows must give the same columns.
INSTANTIATE_TEST_SUITE_P(EveryPath, ColumnCopies, everyInsertMode(), insertModeName);

}  // namespace
}  // namespace tillsetup::testing

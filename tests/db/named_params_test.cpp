/*
 * Checks that toPositional replaces each ":name" in an SQL text with "?" and returns the names in
 * the order of their markers, in capitals. The text around the names must come through unchanged.
 */
#include <gtest/gtest.h>

#include "db/named_params.h"

namespace tillsetup::db {
namespace {

struct Case {
    const char* sql;
    const char* positional;
    std::vector<std::string> names;
};

TEST(NamedParams, TurnsNamesIntoPositionsAndLeavesQuotedPartsAlone) {
    // A repeated name is listed once for each marker, so ":x" and ":X" give X twice and names[i]
    // always belongs to the i-th "?". Colons in quotes or comments are left alone, and a doubled
    // quote, as in 'it''s :no', does not end the literal. Digits, "_" and "$" belong to a name.
    // The last case never closes its quote, so the scan has to stop at the end of the text.
    const Case cases[] = {
        {"update cust_post set cp_ps_code =:cp_ps_code where cp_pkey = :cp_pkey",
         "update cust_post set cp_ps_code =? where cp_pkey = ?",
         {"CP_PS_CODE", "CP_PKEY"}},
        {"select * from t where a = :x or b = :X",
         "select * from t where a = ? or b = ?",
         {"X", "X"}},
        {"select ':no' from t where a = :yes", "select ':no' from t where a = ?", {"YES"}},
        {"select 'it''s :no' from t", "select 'it''s :no' from t", {}},
        {"select \"A:B\" from t", "select \"A:B\" from t", {}},
        {"select a -- :no\nfrom t where b=:b", "select a -- :no\nfrom t where b=?", {"B"}},
        {"select /* :no */ a from t where c = :c_1$",
         "select /* :no */ a from t where c = ?",
         {"C_1$"}},
        {"values (:a,:b)", "values (?,?)", {"A", "B"}},
        {"select 1 from t where x = ':", "select 1 from t where x = ':", {}},
    };
    for (const auto& c : cases) {
        const auto result = toPositional(c.sql);
        EXPECT_EQ(result.sql, c.positional) << c.sql;
        EXPECT_EQ(result.names, c.names) << c.sql;
    }
}

}  // namespace
}  // namespace tillsetup::db

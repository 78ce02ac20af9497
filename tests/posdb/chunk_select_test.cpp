// How a step's select is cut into chunks: printed from its parts, with its conditions kept
// together.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "posdb/chunk_select.h"
#include "posdb/copied_tables.h"

namespace tillsetup::testing {
namespace {

// The cases cover a star alone, a star over a table without an alias, listed columns followed by a
// star, and a condition with `or` at its top level. For each one the plain select is compared
// whole, while the chunk statements are checked in the parts that matter.
TEST(ChunkSelect, KeepsTheStepsConditionWholeAndBoundsChunksByKeyAndTieBreaker) {
    struct Case {
        ShopSelect source;
        SqlLines plain;         // the step's own select
        std::string rowsStart;  // what the chunk's rows select starts with
        std::string condition;  // how the step's own condition is kept
    };
    // The last case shows why the condition needs its brackets. AND binds tighter than OR, so
    // without them the chunk's bounds would apply only to the final `or` branch, and rows with a =
    // 1 would come back in every chunk.
    const std::vector<Case> cases = {
        {{.everyColumnOf = "P",
          .from = "PRODUITSLIES P",
          .orderBy = "P.NUM_MODIF",
          .chunkOrder = {"P.NUM_MODIF", "P.PRODL_PKEY"}},
         {"SELECT *", "FROM PRODUITSLIES P", "ORDER BY P.NUM_MODIF"},
         "SELECT P.*\r\nFROM PRODUITSLIES P\r\nWHERE P.NUM_MODIF >= :LK",
         ""},
        {{.everyColumnOf = "CLIENT_CARD",
          .from = "CLIENT_CARD",
          .chunkOrder = {"NUM_CLIENT", "NUM_CARD"}},
         {"SELECT *", "FROM CLIENT_CARD"},
         "SELECT CLIENT_CARD.*\r\nFROM CLIENT_CARD\r\nWHERE NUM_CLIENT >= :LK",
         ""},
        {{.columns = {{"a", "A"}, {"b", "B"}},
          .everyColumnOf = "u",
          .from = "t, u",
          .chunkOrder = {"t.b", "u.a"}},
         {"SELECT a,b,u.*", "FROM t, u"},
         "SELECT a,b,u.*\r\nFROM t, u\r\nWHERE t.b >= :LK",
         ""},
        {{.columns = {{"a", "A"}, {"b", "B"}},
          .from = "t",
          .where = "a = 1\r\n or (exists (select * from u where u.x = t.a))\r\nor b >= :since\r\n "
                   "and c = 1",
          .orderBy = "b",
          .chunkOrder = {"t.b", "t.a"}},
         {"SELECT a,b", "FROM t",
          "WHERE a = 1\r\n or (exists (select * from u where u.x = t.a))\r\nor b >= :since\r\n "
          "and c = 1",
          "ORDER BY b"},
         "SELECT a,b\r\nFROM t\r\nWHERE (a = 1",
         "WHERE (a = 1\r\n or (exists (select * from u where u.x = t.a))\r\nor b >= :since\r\n "
         "and c = 1)\r\nAND t.b >= :LK"},
    };
    for (const auto& c : cases) {
        // The plain form is a list of lines and prints a lone star as `*`; the chunk form is one
        // text joined by CR LF and names the star's table, as in `P.*`.
        EXPECT_EQ(c.source.plain(), c.plain);
        const ChunkOrder& order = c.source.chunkOrder;
        const ChunkSelect select(c.source);
        const std::string rows = select.rows();
        // `rfind` from position 0 can match only at the very start, so this is a starts-with
        // check.
        EXPECT_EQ(rows.rfind(c.rowsStart, 0), 0u) << rows;
        // An empty condition is found in any text, so this line tests something only for the case
        // that has a condition.
        EXPECT_NE(rows.find(c.condition), std::string::npos) << rows;
        // A chunk goes in whole: the local server reads its rows in no order, without a sort.
        EXPECT_EQ(rows.find("ORDER BY"), std::string::npos) << rows;
        // The upper bound works on the pair of key and tie-breaker. With :HK = 5, :HT = 20 and
        // :TO_END = 0, the rows (4, 99) and (5, 20) belong to the chunk and (5, 21) does not; with
        // :TO_END = 1, every row with key 5 does.
        EXPECT_NE(rows.find(order.key + " <= :HK AND (:TO_END = 1 OR " + order.key + " < :HK OR " +
                            order.tieBreaker + " <= :HT)"),
                  std::string::npos)
            << rows;
        // In order, for the program, the key and the tie-breaker come along.
        const std::string inOrder = select.rowsInOrder();
        // The select list stays on the first line, so cutting at the first line break compares
        // everything after it. Both forms must choose the same rows and differ only in the added
        // order.
        EXPECT_EQ(inOrder.substr(inOrder.find("\r\n")),
                  rows.substr(rows.find("\r\n")) + "\r\nORDER BY CHUNK_KEY, CHUNK_TIE");
        // The two extra columns come last, so the step's own columns keep their positions.
        EXPECT_NE(inOrder.find(", " + order.key + " AS CHUNK_KEY, " + order.tieBreaker +
                               " AS CHUNK_TIE\r\n"),
                  std::string::npos)
            << inOrder;
        // The key's own order alone, so that an index gives the keys without a sort.
        const std::string keys = select.keysInOrder();
        // The 9 is the length of "ORDER BY " with its blank. For the 11 characters of P.NUM_MODIF
        // the last 20 are compared, so a tie-breaker added to the order would fail here.
        EXPECT_EQ(keys.substr(keys.size() - order.key.size() - 9), "ORDER BY " + order.key);
        // A null key satisfies no comparison, so such a row would fall into no chunk. A null
        // tie-breaker loses its row when the key equals a bound and the tie-breaker has to decide.
        // These two selects find such rows.
        EXPECT_NE(select.nullKeys().find(order.key + " IS NULL"), std::string::npos);
        EXPECT_NE(select.nullTies().find(order.tieBreaker + " IS NULL"), std::string::npos);
    }
}

TEST(ChunkSelect, ThePromotionsCopyPrintsEveryStatementFromItsParts) {
    const CopyStep step = copyStep(tableCopy(CopiedTable::Promotions), {});
    EXPECT_EQ(step.source.plain(), (SqlLines{"SELECT *", "FROM APPROMO A", "WHERE A.ACTIVE_APP = 1",
                                             "ORDER BY A.NUM_MODIF_APP"}));
    const ChunkSelect select(step.source);
    // The step's condition is bracketed even when it is a single comparison, and the chunk's
    // bounds always follow it.
    const std::string from = "FROM APPROMO A\r\nWHERE (A.ACTIVE_APP = 1)\r\nAND ";
    // The lower bound leaves out the place where the previous chunk ended. With :LK = 7, :LT = 30
    // and :FROM_LK = 0, the row (7, 30) is out while (7, 31) and (8, 1) are in; :FROM_LK = 1 takes
    // in every row with key 7.
    const std::string start =
        "A.NUM_MODIF_APP >= :LK AND (:FROM_LK = 1 OR A.NUM_MODIF_APP > :LK OR A.APROMO_PKEY > "
        ":LT)";
    // Both bounds together let chunks meet without a gap or an overlap. If one ends at (9, 12)
    // with :TO_END = 0 and the next starts there with :FROM_LK = 0, then (9, 12) is only in the
    // first and (9, 13) only in the second.
    const std::string window = start +
                               " AND A.NUM_MODIF_APP <= :HK AND (:TO_END = 1 OR "
                               "A.NUM_MODIF_APP < :HK OR A.APROMO_PKEY <= :HT)";
    // The keys and the tie at a place use the lower bound without the upper one, since they serve
    // to find where a chunk ends. ROWS :PLACE TO :PLACE gives the single row at that position,
    // counted from 1, among those with key :HK. In the narrowed form, positions 10 and 0 pick
    // TYPE_CLIENT_APP and then APROMO_PKEY, in the order asked for; `value_or` turns a refusal
    // into a plain mismatch.
    const struct {
        const char* form;
        std::string printed;
        std::string expected;
    } forms[] = {
        {"rows", select.rows(), "SELECT A.*\r\n" + from + window},
        {"rows in order", select.rowsInOrder(),
         "SELECT A.*, A.NUM_MODIF_APP AS CHUNK_KEY, A.APROMO_PKEY AS CHUNK_TIE\r\n" + from +
             window + "\r\nORDER BY CHUNK_KEY, CHUNK_TIE"},
        {"narrowed rows",
         select
             .rowsOf({10, 0}, {"APROMO_PKEY", "GCD_INTERNE_APP", "X2", "X3", "X4", "X5", "X6", "X7",
                               "X8", "X9", "TYPE_CLIENT_APP"})
             .value_or(""),
         "SELECT A.\"TYPE_CLIENT_APP\", A.\"APROMO_PKEY\"\r\n" + from + window},
        {"keys", select.keysInOrder(),
         "SELECT A.NUM_MODIF_APP " + from + start + "\r\nORDER BY A.NUM_MODIF_APP"},
        {"first key", select.firstKey(),
         "SELECT A.NUM_MODIF_APP " + from +
             "A.NUM_MODIF_APP IS NOT NULL\r\nORDER BY A.NUM_MODIF_APP\r\nROWS 1"},
        {"tie at place", select.tieOfRowAt(),
         "SELECT A.APROMO_PKEY " + from + start +
             " AND A.NUM_MODIF_APP = :HK\r\nORDER BY A.APROMO_PKEY\r\nROWS :PLACE TO :PLACE"},
        {"null keys", select.nullKeys(), "SELECT FIRST 1 1 " + from + "A.NUM_MODIF_APP IS NULL"},
        {"null ties", select.nullTies(), "SELECT FIRST 1 1 " + from + "A.APROMO_PKEY IS NULL"},
    };
    for (const auto& form : forms) {
        EXPECT_EQ(form.printed, form.expected) << form.form;
    }
}

// Positions in `taken` count through the result's columns: the listed items come first, and
// whatever lies beyond them belongs to the star. In the first case position 0 is the listed g.A,
// while position 3 lies past the two listed items and becomes p."my col".
TEST(ChunkSelect, NarrowsTheRowsToTheColumnsTheInsertTakes) {
    const ChunkOrder order{"p.K", "g.T"};
    struct Case {
        std::vector<SelectedColumn> listed;
        std::string everyColumnOf;
        std::vector<std::string> names;  // the result's own columns
        std::vector<std::size_t> taken;
        std::optional<std::string> start;  // of the narrowed select; none: cannot be narrowed
    };
    // The third case takes {1, 0} and must keep that order, because the insert's parameters follow
    // it. The last three give no select: three result columns for two listed items without a star,
    // fewer columns than items, and no column taken at all.
    const std::vector<Case> cases = {
        // Items with commas of their own, an alias, and a star whose columns are named quoted.
        {{{"g.A", "A"}, {"COALESCE(p.B, 'x,y') b2", "B"}},
         "p",
         {"A", "B2", "K", "my col"},
         {0, 3},
         "SELECT g.A, p.\"my col\"\r\n"},
        {{{"g.A", "A"}, {"p.B", "B"}}, "", {"A", "B"}, {1}, "SELECT p.B\r\n"},
        {{}, "p", {"A", "B"}, {1, 0}, "SELECT p.\"B\", p.\"A\"\r\n"},
        // The result is not what the select lists.
        {{{"g.A", "A"}, {"p.B", "B"}}, "", {"A", "B", "C"}, {1}, std::nullopt},
        {{{"g.A", "A"}, {"p.B", "B"}}, "p", {"A"}, {0}, std::nullopt},
        {{{"g.A", "A"}}, "", {"A"}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const ChunkSelect select({.columns = c.listed,
                                  .everyColumnOf = c.everyColumnOf,
                                  .from = "g, p",
                                  .where = "g.F = p.F",
                                  .chunkOrder = order});
        const auto rows = select.rowsOf(c.taken, c.names);
        // This stops the test on a mismatch, so `c.start` is known to hold a value wherever `rows`
        // does.
        ASSERT_EQ(rows.has_value(), c.start.has_value()) << c.names.size();
        if (rows) {
            EXPECT_EQ(rows->rfind(*c.start, 0), 0u) << *rows;
            // Narrowing may change only the select list; the tables, condition and bounds after it
            // must stay those of the full rows select, or a chunk would hold other rows.
            EXPECT_EQ(rows->substr(rows->find("\r\n")),
                      select.rows().substr(select.rows().find("\r\n")));
        }
    }
}

}  // namespace
}  // namespace tillsetup::testing

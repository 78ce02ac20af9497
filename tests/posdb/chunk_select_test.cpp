// How a step's select is cut into chunks: only its own constant text, with its conditions kept
// together.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "posdb/chunk_select.h"

namespace tillsetup::testing {
namespace {

TEST(ChunkSelect, KeepsTheStepsConditionWholeAndBoundsChunksByKeyAndTieBreaker) {
    struct Case {
        SqlLines source;
        ChunkOrder order;
        std::string rowsStart;  // what the chunk's rows select starts with
        std::string condition;  // how the step's own condition is kept
    };
    const std::vector<Case> cases = {
        {{"SELECT * from PRODUITSLIES P", "ORDER BY P.NUM_MODIF"},
         {"P.NUM_MODIF", "P.PRODL_PKEY"},
         "SELECT P.*\r\nfrom PRODUITSLIES P\r\nWHERE P.NUM_MODIF >= :LK",
         ""},
        {{"select * from CLIENT_CARD"},
         {"NUM_CLIENT", "NUM_CARD"},
         "SELECT CLIENT_CARD.*\r\nfrom CLIENT_CARD\r\nWHERE NUM_CLIENT >= :LK",
         ""},
        {{"SELECT a, b", "FROM t", "WHERE a = 1", " or (exists (select * from u where u.x = t.a))",
          "or b >= :since", " and c = 1", "ORDER by b"},
         {"t.b", "t.a"},
         "SELECT a, b\r\nFROM t\r\nWHERE (a = 1",
         "WHERE (a = 1\r\n or (exists (select * from u where u.x = t.a))\r\nor b >= :since\r\n "
         "and c = 1)\r\nAND t.b >= :LK"},
    };
    for (const auto& c : cases) {
        const ChunkSelect select(c.source, c.order);
        const std::string rows = select.rows();
        EXPECT_EQ(rows.rfind(c.rowsStart, 0), 0u) << rows;
        EXPECT_NE(rows.find(c.condition), std::string::npos) << rows;
        // A chunk goes in whole: the local server reads its rows in no order, without a sort.
        EXPECT_EQ(rows.find("ORDER BY"), std::string::npos) << rows;
        EXPECT_NE(rows.find(c.order.key + " <= :HK AND (:TO_END = 1 OR " + c.order.key +
                            " < :HK OR " + c.order.tieBreaker + " <= :HT)"),
                  std::string::npos)
            << rows;
        // In order, for the program, the key and the tie-breaker come along.
        const std::string inOrder = select.rowsInOrder();
        EXPECT_EQ(inOrder.substr(inOrder.find("\r\n")),
                  rows.substr(rows.find("\r\n")) + "\r\nORDER BY CHUNK_KEY, CHUNK_TIE");
        EXPECT_NE(inOrder.find(", " + c.order.key + " AS CHUNK_KEY, " + c.order.tieBreaker +
                               " AS CHUNK_TIE\r\n"),
                  std::string::npos)
            << inOrder;
        // The key's own order alone, so that an index gives the keys without a sort.
        const std::string keys = select.keysInOrder();
        EXPECT_EQ(keys.substr(keys.size() - c.order.key.size() - 9), "ORDER BY " + c.order.key);
        EXPECT_NE(select.nullKeys().find(c.order.key + " IS NULL"), std::string::npos);
        EXPECT_NE(select.nullTies().find(c.order.tieBreaker + " IS NULL"), std::string::npos);
    }
    EXPECT_THROW(ChunkSelect({"EXECUTE PROCEDURE X"}, {"A", "B"}), std::invalid_argument);
}

TEST(ChunkSelect, NarrowsTheRowsToTheColumnsTheInsertTakes) {
    const ChunkOrder order{"p.K", "g.T"};
    struct Case {
        std::string list;
        std::vector<std::string> names;  // the result's columns
        std::vector<std::size_t> taken;
        std::optional<std::string> start;  // of the narrowed select; none: cannot be narrowed
    };
    const std::vector<Case> cases = {
        // Items with commas of their own, an alias, and a star whose columns are named quoted.
        {"g.A, COALESCE(p.B, 'x,y') b2, p.*",
         {"A", "B2", "K", "my col"},
         {0, 3},
         "SELECT g.A, p.\"my col\"\r\n"},
        {"g.A, p.B", {"A", "B"}, {1}, "SELECT p.B\r\n"},
        {"g.*, p.*", {"A", "B"}, {1}, std::nullopt},
        {"g.A, p.B", {"A", "B", "C"}, {1}, std::nullopt},
        {"g.A", {"A"}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const ChunkSelect select({"SELECT " + c.list, "FROM g, p WHERE g.F = p.F"}, order);
        const auto rows = select.rowsOf(c.taken, c.names);
        ASSERT_EQ(rows.has_value(), c.start.has_value()) << c.list;
        if (rows) {
            EXPECT_EQ(rows->rfind(*c.start, 0), 0u) << *rows;
            EXPECT_EQ(rows->substr(rows->find("\r\n")),
                      select.rows().substr(select.rows().find("\r\n")));
        }
    }
}

}  // namespace
}  // namespace tillsetup::testing

// How a step's select is cut into chunks: only its own constant text, with its conditions kept
// together.
#include <gtest/gtest.h>

#include "posdb/chunk_select.h"

namespace tillsetup::testing {
namespace {

TEST(ChunkSelect, KeepsTheStepsConditionWholeAndOrdersByKeyAndTieBreaker) {
    struct Case {
        SqlLines source;
        ChunkOrder order;
        std::string rowsStart;  // what the chunk's rows select starts with
        std::string condition;  // how the step's own condition is kept
    };
    const std::vector<Case> cases = {
        {{"SELECT * from PRODUITSLIES P", "ORDER BY P.NUM_MODIF"},
         {"P.NUM_MODIF", "P.PRODL_PKEY"},
         "SELECT P.*, P.NUM_MODIF AS CHUNK_KEY, P.PRODL_PKEY AS CHUNK_TIE\r\nfrom PRODUITSLIES "
         "P\r\n"
         "WHERE P.NUM_MODIF >= :LK",
         ""},
        {{"select * from CLIENT_CARD"},
         {"NUM_CLIENT", "NUM_CARD"},
         "SELECT CLIENT_CARD.*, NUM_CLIENT AS CHUNK_KEY",
         ""},
        {{"SELECT a, b", "FROM t", "WHERE a = 1", " or (exists (select * from u where u.x = t.a))",
          "or b >= :since", " and c = 1", "ORDER by b"},
         {"t.b", "t.a"},
         "SELECT a, b, t.b AS CHUNK_KEY, t.a AS CHUNK_TIE\r\nFROM t\r\nWHERE (a = 1",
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
        EXPECT_EQ(select.rowsInOrder(), rows + "\r\nORDER BY CHUNK_KEY, CHUNK_TIE");
        // The key's own order alone, so that an index gives the keys without a sort.
        const std::string keys = select.keysInOrder();
        EXPECT_EQ(keys.substr(keys.size() - c.order.key.size() - 9), "ORDER BY " + c.order.key);
        EXPECT_NE(select.nullKeys().find(c.order.key + " IS NULL"), std::string::npos);
        EXPECT_NE(select.nullTies().find(c.order.tieBreaker + " IS NULL"), std::string::npos);
    }
    EXPECT_THROW(ChunkSelect({"EXECUTE PROCEDURE X"}, {"A", "B"}), std::invalid_argument);
}

}  // namespace
}  // namespace tillsetup::testing

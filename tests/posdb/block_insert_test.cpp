// The blocks that carry the long copies' rows stay within what a station's server accepts.
#include <gtest/gtest.h>

#include "pos_world.h"
#include "posdb/block_insert.h"
#include "posdb/copied_tables.h"
#include "posdb/unit_of_work.h"

namespace tillsetup::testing {
namespace {

TEST(BlockInsert, EveryLongCopySendsSeveralRowsWithinTheServersLimits) {
    PosWorld world{PosWorld::Shop::Empty};
    world.connect();
    auto& c = world.databases->connections();
    restartTransaction(c.localTransaction);
    const struct {
        const char* name;
        CopyStep step;
    } steps[] = {
        {"client", copyStep(tableCopy(CopiedTable::Customers), {})},
        {"cards", copyStep(tableCopy(CopiedTable::CustomerCards), {})},
        {"gestion", copyStep(tableCopy(CopiedTable::PriceLookup), {.publicationDate = true})},
        {"produitlies", copyStep(tableCopy(CopiedTable::LinkedProducts), {})},
        {"appromo", copyStep(tableCopy(CopiedTable::Promotions), {})},
        {"confcaisse", copyStep(tableCopy(CopiedTable::TillKeys), {})},
        {"tva", copyStep(tableCopy(CopiedTable::VatRates), {})}};
    for (const auto& s : steps) {
        auto& single = setSql(c.localStatement, c.localTransaction, s.step.insert);
        const BlockInsert blocks(c.localTransaction, single);
        EXPECT_GE(blocks.rowsPerBlock(), 10u) << s.name;
        EXPECT_LE(blocks.rowsPerBlock(), BlockInsert::kMaxRows) << s.name;
        EXPECT_LE(blocks.text(blocks.rowsPerBlock()).size(), BlockInsert::kMaxTextBytes) << s.name;
        // The server takes a full block's statement as it is.
        EXPECT_NO_THROW(db::Statement(c.localTransaction, blocks.text(blocks.rowsPerBlock()),
                                      db::ParamStyle::Positional))
            << s.name;
    }
}

}  // namespace
}  // namespace tillsetup::testing

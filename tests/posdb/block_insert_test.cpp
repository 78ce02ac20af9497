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
    auto& connections = world.databases->connections();
    // The single inserts and the full blocks below are all prepared on this transaction, so it is
    // started afresh first.
    restartTransaction(connections.localTransaction);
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
    for (const auto& copy : steps) {
        // `single` refers to the shared local statement, which the next turn fills with another
        // copy's insert. `blocks` is built from it after that and is used within this turn only.
        auto& single =
            setSql(connections.localStatement, connections.localTransaction, copy.step.insert);
        const BlockInsert blocks(connections.localTransaction, single);
        // The lower bound matters as much as the limits: a block of one row would satisfy both
        // maximums and yet gain nothing over single inserts.
        EXPECT_GE(blocks.rowsPerBlock(), 10u) << copy.name;
        EXPECT_LE(blocks.rowsPerBlock(), BlockInsert::kMaxRows) << copy.name;
        // The text is measured at the largest row count the block allows, which is where it is
        // longest.
        EXPECT_LE(blocks.text(blocks.rowsPerBlock()).size(), BlockInsert::kMaxTextBytes)
            << copy.name;
        // The server takes a full block's statement as it is.
        EXPECT_NO_THROW(db::Statement(connections.localTransaction,
                                      blocks.text(blocks.rowsPerBlock()),
                                      db::ParamStyle::Positional))
            << copy.name;
    }
}

}  // namespace
}  // namespace tillsetup::testing

// What only the pulled copy does: its fallback and its painting while the local server works.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "db/error.h"
#include "pos_world.h"
#include "posdb/chunk_select.h"
#include "posdb/copied_tables.h"
#include "posdb/fill_driver.h"
#include "posdb/pulled_block.h"
#include "posdb/pulled_copy.h"

namespace tillsetup::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Checks the pulled copy, in which the local server reads the shop's rows itself. The first tests
// go through FillDriver and watch it from outside: the switch to batched sending when the shop is
// out of the local server's reach, and the repainting during a slow chunk. The fixture's tests go
// one level down, building the promotions block or running PulledCopy directly, to check the
// statement's text, the row count guard and the refusal of an unsuitable tie-breaker. These need
// both connections open and both transactions started first.
TEST(PulledCopy, AShopTheLocalServerCannotReachIsCopiedBatchedWithOneLogLine) {
    PosWorld world;
    world.connect();
    TcpRelay shopLine("127.0.0.1", serverPort(world.server));
    auto& connections = world.databases->connections();
    // The program's shop connection is reopened through the relay before the relay starts
    // refusing, so this connection lives on while later ones to the same address fail.
    connections.shopConnection.close();
    connections.shopConnection.connect(through(shopLine, world.shop.params()));
    // The program's own connection stands; the station's server is turned away, as by a
    // firewall between it and the shop.
    shopLine.refuseNewConnections();
    std::vector<std::string> log;
    FillDriver fill(*world.databases, world.view, world.failureRecorder(), InsertMode::Pulled,
                    [&](const std::string& line) { log.push_back(line); });

    EXPECT_TRUE(fill.copy(CopiedTable::LinkedProducts));
    EXPECT_TRUE(fill.copy(CopiedTable::Promotions));
    EXPECT_TRUE(world.failures.empty());
    const auto shop = fixtures::smallShop();
    EXPECT_EQ(world.localCount("PRODUITSLIES"), shop.linkedProducts);
    EXPECT_EQ(world.localCount("APPROMO"), shop.activePromotions);
    // Sent by the program: the window repainted at every row, as there.
    EXPECT_EQ(world.view.processMessagesCalls, shop.linkedProducts + shop.activePromotions);
    // Two tables were copied but one line is expected: the second copy must not report the
    // fallback again.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cannot read the shop's database itself"), std::string::npos) << log[0];
    EXPECT_EQ(log[0].find(world.server.password), std::string::npos) << log[0];
}

TEST(PulledCopy, TheWindowKeepsPaintingWhileAChunkRuns) {
    PosWorld world;
    world.connect();
    // One promotion keeps the local server busy for a while.
    world.localExecute(
        {"create trigger SLOW_PROMOTION for APPROMO before insert as declare i integer = 0; "
         "begin if (new.APROMO_PKEY = 5) then while (i < 20000000) do i = i + 1; end"});
    std::vector<Clock::time_point> paints;
    // Only the number of calls is used below, set against the time the copy took.
    world.view.onProcessMessages = [&] { paints.push_back(Clock::now()); };
    FillDriver fill(*world.databases, world.view, world.failureRecorder(), InsertMode::Pulled);
    const auto start = Clock::now();
    EXPECT_TRUE(fill.copy(CopiedTable::Promotions));
    const auto took = Clock::now() - start;
    // A copy of 999 ms would need just one paint (999 / 500), which proves little. One of 2300 ms
    // must show at least 4.
    ASSERT_GT(took, std::chrono::seconds(1)) << "the chunk was too quick to tell";
    // Twice a second at least, however long the chunk took.
    EXPECT_GE(static_cast<long long>(paints.size()),
              std::chrono::duration_cast<std::chrono::milliseconds>(took).count() / 500);
    EXPECT_EQ(world.localCount("APPROMO"), fixtures::smallShop().activePromotions);
}

// The promotions step of the small shop.
class PulledPromotions : public ::testing::Test {
protected:
    // Static because it runs while the fixture's members are still being initialized. Taking the
    // reference through it makes sure the connections are open before a test starts its
    // transactions.
    static PosConnections& connected(PosWorld& world) {
        world.connect();
        return world.databases->connections();
    }

    void startTransactions() {
        connections.shopTransaction.start();
        connections.localTransaction.start();
    }

    // The step's block, as the copy builds it.
    std::optional<PulledBlock> build() {
        // The shop's statement supplies the column types for the block, and the insert is prepared
        // on the local side, so both transactions must be active.
        const ChunkSelect select(step.source);
        db::Statement rows(connections.shopTransaction, select.rowsInOrder());
        db::Statement insert(connections.localTransaction, joinLines(step.insert));
        const auto types = ChunkTypes::of(rows, step);
        EXPECT_TRUE(types.has_value());
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded above and the caller gets an empty block.
        if (!types) {
            return std::nullopt;
        }
        return PulledBlock::build(connections.localTransaction, insert, step, rows, select, *types);
    }

    // The order matters: connections is initialized from world, so world must come first.
    PosWorld world;
    PosConnections& connections = connected(world);
    CopyStep step = copyStep(tableCopy(CopiedTable::Promotions), {});
};

TEST_F(PulledPromotions, TheShopsAccountAndLocationAreParametersOnly) {
    startTransactions();
    const auto block = build();
    ASSERT_TRUE(block.has_value());
    EXPECT_NE(block->text().find("ON EXTERNAL DATA SOURCE :DS AS USER :USR PASSWORD :PWD"),
              std::string::npos);
    // The values must not appear anywhere in the text: neither the password, nor the full
    // location, nor the bare file path.
    for (const std::string& secret :
         {world.server.password, world.shop.location(), world.shop.file().string()}) {
        EXPECT_EQ(block->text().find(secret), std::string::npos) << secret;
    }
}

TEST_F(PulledPromotions, AChunkWithMoreRowsThanItsEndCountedGoesInNotAtAll) {
    startTransactions();
    auto block = build();
    ASSERT_TRUE(block.has_value());
    const auto shop = ExternalSource::of(connections.shopConnection);
    // From the first row to the last: as if rows had come since the chunk's end was found.
    ChunkBounds all;
    // The range is meant to take in every promotion, so only the row count decides whether the
    // pull succeeds.
    all.firstKey = std::int64_t{0};
    all.lastKey = std::int64_t{2147483647};
    all.toEnd = true;
    const long long promotions = fixtures::smallShop().activePromotions;
    all.rows = promotions - 1;
    EXPECT_THROW(block->pull(shop, all), db::Error);
    // Committed on purpose: after a rollback the table would be empty in any case, while a commit
    // shows that the failed block itself left no rows.
    connections.localTransaction.commit();
    EXPECT_EQ(world.localCount("APPROMO"), 0);
    connections.localTransaction.start();
    all.rows = promotions;
    // The same block is used again, in a new transaction and with the right count, so a refused
    // pull does not spoil it.
    EXPECT_EQ(block->pull(shop, all), promotions);
    connections.localTransaction.commit();
    EXPECT_EQ(world.localCount("APPROMO"), promotions);
}

TEST_F(PulledPromotions, ATieBreakerWithNullsLeavesTheStepToTheProgram) {
    world.shopExecute({"update APPROMO set GCD_INTERNE_APP = null where APROMO_PKEY = 3"});
    // In SQL a comparison with null is never true, so a row with a null tie-breaker could fall
    // outside the chunks' bounds and be lost without notice.
    step.source.chunkOrder.tieBreaker = "A.GCD_INTERNE_APP";
    startTransactions();
    db::Statement insert(connections.localTransaction, joinLines(step.insert));
    const auto shop = ExternalSource::of(connections.shopConnection);
    EXPECT_FALSE(PulledCopy(connections, world.view, shop).run(step, insert));
    // With the commit, the count of 0 proves that run declined before inserting anything, so the
    // program can copy the step from the start without doubling rows.
    connections.localTransaction.commit();
    EXPECT_EQ(world.localCount("APPROMO"), 0);
}

}  // namespace
}  // namespace tillsetup::testing

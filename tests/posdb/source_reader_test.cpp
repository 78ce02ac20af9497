// The rows a copy reads ahead on its own thread are those, and in the order, that fetching them
// one by one gives, with a failure where fetching meets it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "posdb/source_reader.h"
#include "support/firebird_server.h"

namespace tillsetup::testing {
namespace {

// The numbers 1..rows, each with its square as text; with failAt > 0 the row of that number
// fails on the server (a division by zero).
std::string numbers(int rows, int failAt) {
    return "EXECUTE BLOCK RETURNS (N INTEGER, SQUARE VARCHAR(20)) AS DECLARE F INTEGER; BEGIN "
           "N = 0; WHILE (N < " +
           std::to_string(rows) + ") DO BEGIN N = N + 1; F = 1 / (" + std::to_string(failAt) +
           " - N); SQUARE = N * N; SUSPEND; END END";
}

struct Outcome {
    std::vector<std::int64_t> numbers;
    std::vector<std::string> squares;
    std::string failure;
};

class SourceReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection.connect(database.params());
        transaction.start();
    }

    // The rows as fetching them one by one gives them.
    Outcome fetched(const std::string& sql) {
        db::Statement source(transaction, sql, db::ParamStyle::Positional);
        Outcome outcome;
        try {
            source.open();
            while (source.fetch()) {
                outcome.numbers.push_back(source.row().integer("N"));
                outcome.squares.push_back(source.row().text("SQUARE"));
            }
        } catch (const db::Error& error) {
            outcome.failure = error.what();
        }
        return outcome;
    }

    // The rows as the reader gives them.
    Outcome readAhead(const std::string& sql) {
        db::Statement source(transaction, sql, db::ParamStyle::Positional);
        source.open();
        Outcome outcome;
        SourceReader reader(source);
        try {
            while (const db::Row* row = reader.next()) {
                outcome.numbers.push_back(row->integer("N"));
                outcome.squares.push_back(row->text("SQUARE"));
            }
        } catch (const db::Error& error) {
            outcome.failure = error.what();
        }
        return outcome;
    }

    FirebirdServer server = FirebirdServer::fromEnvironment();
    db::ClientLibrary library = server.library();
    ScratchDatabase database{library};
    db::Connection connection{library};
    db::Transaction transaction{connection};
};

TEST_F(SourceReaderTest, GivesWhatFetchingGivesRowByRow) {
    constexpr int chunk = static_cast<int>(SourceReader::kChunkRows);
    const struct {
        int rows;
        int failAt;  // 0: no failure
    } cases[] = {
        {0, 0},
        {1, 0},
        {chunk, 0},
        {chunk + 1, 0},
        {5 * chunk + 17, 0},
        // A failure in the first row, at a chunk's end, and several chunks in.
        {10, 1},
        {3 * chunk, chunk},
        {5 * chunk, 3 * chunk + 5},
    };
    for (const auto& c : cases) {
        const std::string sql = numbers(c.rows, c.failAt == 0 ? c.rows + 1 : c.failAt);
        const Outcome expected = fetched(sql);
        const Outcome got = readAhead(sql);
        const auto name = std::to_string(c.rows) + " rows, failing at " + std::to_string(c.failAt);
        EXPECT_EQ(got.numbers, expected.numbers) << name;
        EXPECT_EQ(got.squares, expected.squares) << name;
        EXPECT_EQ(got.failure, expected.failure) << name;
        EXPECT_EQ(c.failAt == 0, got.failure.empty()) << name;
        if (c.failAt == 0) {
            ASSERT_EQ(got.numbers.size(), static_cast<std::size_t>(c.rows)) << name;
        }
    }
}

TEST_F(SourceReaderTest, ACallerThatStopsEarlyLeavesTheConnectionUsable) {
    {
        db::Statement source(transaction, numbers(100000, 100001), db::ParamStyle::Positional);
        source.open();
        SourceReader reader(source);
        for (int i = 1; i <= 10; ++i) {
            const db::Row* row = reader.next();
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->integer("N"), i);
        }
    }
    // The reader is gone: the connection serves the caller again.
    const Outcome after = fetched(numbers(3, 4));
    EXPECT_EQ(after.numbers, (std::vector<std::int64_t>{1, 2, 3}));
    transaction.commit();
}

}  // namespace
}  // namespace tillsetup::testing

// Prepared-insert and fetch rates of the database layer against the same loops written directly
// on Firebird's OO API, on the test server (TILLSETUP_FB_* as scripts/services.d/firebird.sh
// writes them). Usage: bench_db_layer [rows] [rounds]
#include <firebird/Interface.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/direct_attach.h"
#include "common/stopwatch.h"
#include "db/db.h"
#include "support/firebird_server.h"

namespace {

using tillsetup::bench::Clock;
using tillsetup::bench::secondsSince;
using tillsetup::db::DateTime;
using tillsetup::db::Statement;
using tillsetup::db::Transaction;

// Used by both sides, so they store the same names and pay the same cost for building them.
std::string nameOf(int i) {
    return "article " + std::to_string(i);
}

// Times `rows` executions of one statement plus the commit; starting the transaction and
// constructing the statement stay outside the clock. RawApi::insert draws the line at the same
// place, and the two must be changed together.
double layerInsert(tillsetup::db::Connection& connection, int rows) {
    Transaction transaction(connection);
    transaction.start();
    Statement insert(transaction,
                     "insert into bench_layer (id, name, price, seen) values (:id, :name, :price, "
                     ":seen)");
    const DateTime seen{2026, 1, 2, 3, 4, 5};
    const auto start = Clock::now();
    for (int i = 0; i < rows; ++i) {
        insert.set("id", std::int64_t{i});
        insert.set("name", nameOf(i));
        // Multiples of a quarter are exact in a double at these sizes, so both tables hold
        // identical prices: row 3 gets 0.75.
        insert.set("price", i * 0.25);
        insert.set("seen", seen);
        insert.execute();
    }
    transaction.commit();
    return secondsSince(start);
}

// Reads all rows and touches each column. The result is added to `checksum`, which is not reset
// here, so the caller must zero it first. Opening the cursor is timed; the commit is not.
double layerFetch(tillsetup::db::Connection& connection, long long& checksum) {
    Transaction transaction(connection);
    transaction.start();
    Statement select(transaction, "select id, name, price, seen from bench_layer");
    const auto start = Clock::now();
    select.open();
    while (select.fetch()) {
        // Adds the id, the length of the name, the whole part of the price and the day. Row 5
        // gives 5 + 9 + 1 + 2 = 17. RawApi::fetch must use the same formula, or the comparison in
        // main fails.
        checksum += select.integer("id") + static_cast<long long>(select.text("name").size()) +
                    static_cast<long long>(select.number("price")) + select.dateTime("seen").day;
    }
    const double elapsed = secondsSince(start);
    transaction.commit();
    return elapsed;
}

// The same work written directly on the OO API, with the statement's own message layout.
class RawApi {
public:
    RawApi(Firebird::IMaster* master, const tillsetup::db::ConnectParams& params)
        : master_(master),
          status_(master->getStatus()),
          wrapper_(status_),
          attachment_(tillsetup::bench::attachDirectly(master, wrapper_, params)) {}
    ~RawApi() {
        // Detaching still reports through the wrapper, so the status behind it may be disposed
        // only afterwards.
        attachment_->detach(&wrapper_);
        status_->dispose();
    }
    RawApi(const RawApi&) = delete;
    RawApi& operator=(const RawApi&) = delete;

    // The direct counterpart of layerInsert. Metadata, offsets and the encoded timestamp are
    // worked out before the clock starts, so the loop only fills the message and executes.
    double insert(int rows) {
        auto* transaction = attachment_->startTransaction(&wrapper_, 0, nullptr);
        auto* statement = attachment_->prepare(
            &wrapper_, transaction, 0,
            "insert into bench_raw (id, name, price, seen) values (?, ?, ?, ?)", 3,
            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        auto* meta = statement->getInputMetadata(&wrapper_);
        // Rounds the message length up to whole 64-bit words, which also aligns the buffer for its
        // numbers: 61 bytes take 8 words.
        std::vector<std::uint64_t> buffer((meta->getMessageLength(&wrapper_) + 7) / 8);
        auto* data = reinterpret_cast<unsigned char*>(buffer.data());
        const unsigned offsets[] = {meta->getOffset(&wrapper_, 0), meta->getOffset(&wrapper_, 1),
                                    meta->getOffset(&wrapper_, 2), meta->getOffset(&wrapper_, 3)};
        for (unsigned i = 0; i < 4; ++i) {
            // A null flag of 0 marks the column as holding a value. The loop below does not touch
            // the flags, so setting them once is enough for all rows.
            const short notNull = 0;
            std::memcpy(data + meta->getNullOffset(&wrapper_, i), &notNull, sizeof notNull);
        }
        auto* util = master_->getUtilInterface();
        const ISC_DATE date = util->encodeDate(2026, 1, 2);
        const ISC_TIME time = util->encodeTime(3, 4, 5, 0);
        const auto start = Clock::now();
        for (int i = 0; i < rows; ++i) {
            const std::int32_t id = i;
            std::memcpy(data + offsets[0], &id, sizeof id);
            const std::string name = nameOf(i);
            const auto length = static_cast<unsigned short>(name.size());
            // A varchar travels as a two-byte length followed by its characters, without a
            // terminator: "article 12" is stored as 10 and then ten bytes.
            std::memcpy(data + offsets[1], &length, sizeof length);
            std::memcpy(data + offsets[1] + 2, name.data(), name.size());
            const double price = i * 0.25;
            std::memcpy(data + offsets[2], &price, sizeof price);
            // A timestamp is its date followed directly by its time. Both are the same for each
            // row, as `seen` is in layerInsert.
            std::memcpy(data + offsets[3], &date, sizeof date);
            std::memcpy(data + offsets[3] + sizeof date, &time, sizeof time);
            statement->execute(&wrapper_, transaction, meta, data, nullptr, nullptr);
        }
        // The commit belongs to the measured time here as it does in layerInsert. On success it
        // also gives up the transaction interface, as free does for the statement, so neither is
        // released separately; the metadata is.
        transaction->commit(&wrapper_);
        const double elapsed = secondsSince(start);
        meta->release();
        statement->free(&wrapper_);
        return elapsed;
    }

    // The direct counterpart of layerFetch: opening the cursor is timed, preparing and committing
    // are not, and the result is added to `checksum` without resetting it.
    double fetch(long long& checksum) {
        auto* transaction = attachment_->startTransaction(&wrapper_, 0, nullptr);
        auto* statement = attachment_->prepare(&wrapper_, transaction, 0,
                                               "select id, name, price, seen from bench_raw", 3,
                                               Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        auto* meta = statement->getOutputMetadata(&wrapper_);
        std::vector<std::uint64_t> buffer((meta->getMessageLength(&wrapper_) + 7) / 8);
        const auto* data = reinterpret_cast<const unsigned char*>(buffer.data());
        const unsigned offsets[] = {meta->getOffset(&wrapper_, 0), meta->getOffset(&wrapper_, 1),
                                    meta->getOffset(&wrapper_, 2), meta->getOffset(&wrapper_, 3)};
        auto* util = master_->getUtilInterface();
        const auto start = Clock::now();
        // Passing `meta` makes the rows arrive in the very layout from which the offsets above
        // were read.
        auto* cursor = statement->openCursor(&wrapper_, transaction, nullptr, nullptr, meta, 0);
        // Any result other than a row ends the loop; errors do not get this far, because the
        // wrapper throws them.
        while (cursor->fetchNext(&wrapper_, buffer.data()) == Firebird::IStatus::RESULT_OK) {
            std::int32_t id = 0;
            std::memcpy(&id, data + offsets[0], sizeof id);
            unsigned short length = 0;
            std::memcpy(&length, data + offsets[1], sizeof length);
            // The characters start behind the two-byte length and have no terminator, so the
            // length must be given.
            const std::string name(reinterpret_cast<const char*>(data + offsets[1] + 2), length);
            double price = 0;
            std::memcpy(&price, data + offsets[2], sizeof price);
            ISC_DATE date = 0;
            std::memcpy(&date, data + offsets[3], sizeof date);
            unsigned year = 0, month = 0, day = 0;
            util->decodeDate(date, &year, &month, &day);
            checksum +=
                id + static_cast<long long>(name.size()) + static_cast<long long>(price) + day;
        }
        cursor->close(&wrapper_);
        const double elapsed = secondsSince(start);
        transaction->commit(&wrapper_);
        meta->release();
        statement->free(&wrapper_);
        return elapsed;
    }

private:
    // Members are initialised in this order, whatever the constructor's list says: the wrapper
    // needs the status, and attaching needs the wrapper. Keep the declarations as they are.
    Firebird::IMaster* master_;
    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
    Firebird::IAttachment* attachment_ = nullptr;
};

// `layer` and `raw` are seconds. The last column divides raw time by layer time, which equals the
// layer's rate as a share of the API's: 2 s against 1.5 s prints 0.75, and 1.00 means equal speed.
void report(const char* what, int rows, double layer, double raw) {
    std::printf("%-8s %8d rows   layer %10.0f rows/s   OO API %10.0f rows/s   layer/API %5.2f\n",
                what, rows, rows / layer, rows / raw, raw / layer);
}

}  // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 20000;
    // atoi gives 0 for text that is no number; the lower bound of 1 makes sure that the starting
    // times of 1e9 are replaced by measured ones.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    try {
        auto library = tillsetup::testing::FirebirdServer::fromEnvironment().library();
        tillsetup::testing::ScratchDatabase database(library, "bench");
        // Each side gets its own table of the same shape, so that neither works on rows the other
        // has written.
        for (const char* table : {"bench_layer", "bench_raw"}) {
            database.execute({std::string("create table ") + table +
                              " (id integer not null, name varchar(40), price double precision,"
                              " seen timestamp)"});
        }
        tillsetup::db::Connection connection(library);
        connection.connect(database.params());
        // Declared last, so it is destroyed first and detaches while the scratch database and the
        // library still exist.
        RawApi raw(library.master(), database.params());

        // Alternate the two sides and keep each one's best round: a shared machine is noisy.
        double layerIn = 1e9, rawIn = 1e9, layerOut = 1e9, rawOut = 1e9;
        long long layerSum = 0;
        long long rawSum = 0;
        // All inserts come before the first fetch, and each round commits more rows: with 20000
        // rows and 3 rounds, each table ends with 60000, and each later fetch reads them all.
        for (int round = 0; round < rounds; ++round) {
            layerIn = std::min(layerIn, layerInsert(connection, rows));
            rawIn = std::min(rawIn, raw.insert(rows));
        }
        for (int round = 0; round < rounds; ++round) {
            // The fetches add to the sums, so both start from zero each round; what is compared at
            // the end comes from the last round alone.
            layerSum = 0;
            rawSum = 0;
            layerOut = std::min(layerOut, layerFetch(connection, layerSum));
            rawOut = std::min(rawOut, raw.fetch(rawSum));
        }
        const int fetched = rows * rounds;
        std::printf(
            "Firebird on %s, %d rows of (integer, varchar, double, timestamp), best of %d\n",
            database.server().host.c_str(), rows, rounds);
        report("insert", rows, layerIn, rawIn);
        report("fetch", fetched, layerOut, rawOut);
        // Both tables were filled with the same values, so differing sums mean that one side
        // stored or read something else. The rates are printed first, but the run ends with 1.
        if (layerSum != rawSum) {
            std::printf("checksums differ: %lld / %lld\n", layerSum, rawSum);
            return 1;
        }
        return 0;
    } catch (const Firebird::FbException& e) {
        char text[1024];
        // The exception carries a status and not a text, and formatting it needs an API master.
        // The library of the try block is out of scope here, hence a new one.
        auto library = tillsetup::testing::FirebirdServer::fromEnvironment().library();
        library.master()->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        std::fprintf(stderr, "bench_db_layer: %s\n", text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_db_layer: %s\n", e.what());
    }
    return 1;
}

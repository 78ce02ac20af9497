// Fills an empty local POS database from a shop server database, as the installation does, once
// pulled by the local server itself with its chunks on several local connections at once (the
// wizard's path), once pulled on the program's one connection, once with rows sent in blocks and
// once row by row, checks that the two pulled fills left the same rows committed in the same
// groups, and prints rows per second for each copy step and overall, the peak memory of each
// fill, and, in the same run, the rate of a bare OO-API loop of prepared single-row inserts into
// a table of the price table's shape on the same server. Each step also shows this process's CPU
// time, the server's CPU time and the local database's page writes. Then it shows where the time
// goes: the disk's synchronous write, the source select alone, the server alone inserting the
// price table's rows, the rows per block of each step, the price insert by block size and on
// several connections at once, the wizard's fill on other numbers of local connections, and the
// fill and the bare loop again with forced writes off. The last four lines are the ratios: the
// row-by-row fill against the bare loop, the wizard's fill against the bare loop (with the
// one-connection fill's beside it), the batched fill against the row-by-row fill, and the pulled
// fill against the bare loop. Runs on the test server (TILLSETUP_FB_* as
// scripts/services.d/firebird.sh writes them).
//
// Usage: bench_pos_fill [realistic|medium|small]     (realistic: 200 000 products, ...; takes
// minutes; medium: a twentieth of it, small enough to run under a profiler)
#include <fcntl.h>
#include <firebird/Interface.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/cpu_time.h"
#include "common/direct_attach.h"
#include "common/load_average.h"
#include "common/quiet_view.h"
#include "common/stopwatch.h"
#include "db/db.h"
#include "fixtures/posdb/local_contents.h"
#include "fixtures/posdb/shop_fixture.h"
#include "posconfig/config_file.h"
#include "posdb/block_insert.h"
#include "posdb/copied_tables.h"
#include "posdb/fill_driver.h"
#include "posdb/pos_databases.h"
#include "posdb/recent_customers.h"
#include "support/firebird_server.h"
#include "support/temp_image.h"

namespace {

using namespace tillsetup;
using bench::Clock;
using bench::secondsSince;

// A value of /proc/self/status in KiB ("VmRSS", "VmHWM").
long memoryKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// The local database's page writes since the server started.
long long localPageWrites(db::Connection& local) {
    db::Transaction transaction(local);
    transaction.start();
    db::Statement statement(transaction,
                            "select MON$PAGE_WRITES from MON$IO_STATS where MON$STAT_GROUP = 0");
    statement.open();
    const long long writes = statement.fetch() ? statement.row().integer("MON$PAGE_WRITES") : -1;
    statement.close();
    transaction.commit();
    return writes;
}

// Where a run stands: time, both processes' CPU and the local database's page writes.
struct Sample {
    Clock::time_point at;
    double clientCpu = 0;
    double serverCpu = 0;
    long long pageWrites = 0;

    static Sample take(db::Connection& local) {
        Sample sample;
        sample.pageWrites = localPageWrites(local);
        sample.clientCpu = bench::processCpuSeconds();
        sample.serverCpu = bench::serverCpuSeconds();
        sample.at = Clock::now();
        return sample;
    }
};

// What happened between two samples.
struct Spent {
    double seconds = 0;
    double clientCpu = 0;
    double serverCpu = 0;
    long long pageWrites = 0;

    static Spent between(const Sample& from, const Sample& to) {
        return {std::chrono::duration<double>(to.at - from.at).count(),
                to.clientCpu - from.clientCpu, to.serverCpu - from.serverCpu,
                to.pageWrites - from.pageWrites};
    }
};

// A window that draws nothing; it samples the run when each copy step starts.
class BenchView final : public bench::QuietView {
public:
    struct Mark {
        std::string label;
        Sample sample;
    };
    explicit BenchView(db::Connection& local) : local_(local) {}

    std::vector<Mark> marks;
    std::vector<std::string> messages;
    long long repaints = 0;

    void showMessage(const std::string& text) override { messages.push_back(text); }
    bool processMessages() override {
        ++repaints;
        return true;
    }
    void showInstallInformation(const std::vector<std::string>& lines) override {
        for (const auto& line : lines) {
            mark(line);
        }
    }
    void addInstallInformation(const std::string& line) override { mark(line); }

private:
    void mark(const std::string& label) { marks.push_back({label, Sample::take(local_)}); }

    db::Connection& local_;
};

// The columns of the local price table, for the bare loop's tables.
const char* const kBareColumns =
    " (GCD_INTERNE VARCHAR(20) NOT NULL PRIMARY KEY, CODE_COURT VARCHAR(20), LIB_PRODUIT "
    "VARCHAR(60), CODE_RAYON INTEGER, PRIX_VTECLI_TTC DOUBLE PRECISION, PRIX_VTECLIPRO_TTC "
    "DOUBLE PRECISION, DATE_DEBPROMOTION TIMESTAMP, DATE_FINPROMOTION TIMESTAMP, CODE_TVA "
    "INTEGER, REMISEADMIS INTEGER, REMISEPCTVAL INTEGER, REMISEMTT DOUBLE PRECISION, REMISEQTE "
    "INTEGER, CODE_TYPEPRODUIT INTEGER, GCD_FABRICANT VARCHAR(20), REF_FOURNISSEUR "
    "VARCHAR(30), CODE_SERIEL VARCHAR(30), MULTI_TVA VARCHAR(10), MULTI_TVA_T0 DOUBLE "
    "PRECISION, MULTI_TVA_T1 DOUBLE PRECISION, MULTI_TVA_T2 DOUBLE PRECISION, DATE_PUBLICATION "
    "TIMESTAMP)";

// Single-row inserts through one prepared statement, written directly on the OO API: the
// fastest the server takes rows one per round trip. The texts change with every row, as real
// rows do. With `commitEvery` > 0 the loop also commits as the long copy steps do.
double bareInsertRate(db::ClientLibrary& library, const db::ConnectParams& params,
                      const std::string& table, int rows, int commitEvery) {
    Firebird::IMaster* master = library.master();
    Firebird::IStatus* status = master->getStatus();
    Firebird::ThrowStatusWrapper wrapper(status);
    auto* util = master->getUtilInterface();
    auto* attachment = bench::attachDirectly(master, wrapper, params);

    auto* transaction = attachment->startTransaction(&wrapper, 0, nullptr);
    const std::string sql = "insert into " + table +
                            " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    auto* statement = attachment->prepare(&wrapper, transaction, 0, sql.c_str(), 3,
                                          Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    auto* meta = statement->getInputMetadata(&wrapper);
    std::vector<std::uint64_t> buffer((meta->getMessageLength(&wrapper) + 7) / 8);
    auto* data = reinterpret_cast<unsigned char*>(buffer.data());
    const unsigned count = meta->getCount(&wrapper);
    const ISC_DATE date = util->encodeDate(2026, 1, 2);
    const ISC_TIME time = util->encodeTime(3, 4, 5, 0);
    std::vector<unsigned> texts;
    for (unsigned i = 0; i < count; ++i) {
        const short notNull = 0;
        std::memcpy(data + meta->getNullOffset(&wrapper, i), &notNull, sizeof notNull);
        unsigned char* at = data + meta->getOffset(&wrapper, i);
        switch (meta->getType(&wrapper, i) & ~1u) {
            case SQL_VARYING:
                texts.push_back(i);
                break;
            case SQL_LONG: {
                const std::int32_t value = 7;
                std::memcpy(at, &value, sizeof value);
                break;
            }
            case SQL_DOUBLE: {
                const double value = 12.5;
                std::memcpy(at, &value, sizeof value);
                break;
            }
            case SQL_TIMESTAMP:
                std::memcpy(at, &date, sizeof date);
                std::memcpy(at + sizeof date, &time, sizeof time);
                break;
            default:
                break;
        }
    }
    const auto start = Clock::now();
    for (int row = 0; row < rows; ++row) {
        const std::string number = std::to_string(row);
        for (const unsigned field : texts) {
            const std::string text = (field == 0 ? "G" : "Text ") + number;
            const auto length = static_cast<unsigned short>(text.size());
            std::memcpy(data + meta->getOffset(&wrapper, field), &length, sizeof length);
            std::memcpy(data + meta->getOffset(&wrapper, field) + 2, text.data(), text.size());
        }
        statement->execute(&wrapper, transaction, meta, data, nullptr, nullptr);
        if (commitEvery > 0 && (row + 1) % commitEvery == 0) {
            transaction->commit(&wrapper);
            transaction = attachment->startTransaction(&wrapper, 0, nullptr);
        }
    }
    transaction->commit(&wrapper);
    const double elapsed = secondsSince(start);
    meta->release();
    statement->free(&wrapper);
    attachment->detach(&wrapper);
    status->dispose();
    return rows / elapsed;
}

// A bare loop's rate, and what it cost.
struct BareFigures {
    double rate = 0;
    Spent spent;
};

// Firebird's text of a failure, on standard error.
void printFailure(db::ClientLibrary& library, const char* what,
                  const Firebird::FbException& error) {
    char text[1024];
    library.master()->getUtilInterface()->formatStatus(text, sizeof text, error.getStatus());
    std::fprintf(stderr, "bench_pos_fill: %s: %s\n", what, text);
}

// A local database that never held a row, with the bare loop's table: no rows deleted
// earlier for the server to clean up while figures are taken.
std::unique_ptr<testing::ScratchDatabase> freshLocal(db::ClientLibrary& library,
                                                     bool forcedWrites = true) {
    auto local = std::make_unique<testing::ScratchDatabase>(library, "bench-local");
    fixtures::createLocalSchema(local->connection());
    local->execute({std::string("create table BENCH_BARE") + kBareColumns});
    if (!forcedWrites) {
        // The server changes the setting only while no other attachment holds the database.
        local->connection().disconnect();
        Firebird::ThrowStatusWrapper wrapper(library.master()->getStatus());
        bench::setForcedWrites(library.master(), wrapper, local->params(), false);
        wrapper.dispose();
        local->connection().connect(local->params());
    }
    return local;
}

// The bare loop's figures on a fresh local database, or a rate of 0 with Firebird's text on
// standard error.
BareFigures bareLoop(db::ClientLibrary& library, int rows, int commitEvery,
                     bool forcedWrites = true) {
    const auto local = freshLocal(library, forcedWrites);
    BareFigures figures;
    try {
        const Sample start = Sample::take(local->connection());
        figures.rate = bareInsertRate(library, local->params(), "BENCH_BARE", rows, commitEvery);
        figures.spent = Spent::between(start, Sample::take(local->connection()));
    } catch (const Firebird::FbException& error) {
        printFailure(library, "bare loop", error);
    }
    return figures;
}

void printBare(const char* what, const BareFigures& bare) {
    std::printf("  %-46s %8.0f rows/s, client CPU %.2f s, server CPU %.2f s, %lld page writes\n",
                what, bare.rate, bare.spent.clientCpu, bare.spent.serverCpu, bare.spent.pageWrites);
}

// The local tables a turn of the fill fills: the customers' turn also copies the cards.
std::vector<std::string> tablesFilledBy(const TableCopy& copy) {
    switch (copy.turn) {
        case CopyTurn::CustomersAndCards:
            return {copy.localTable, cardsAfterCustomers().localTable};
        case CopyTurn::CardsLeftOver:
            return {};
        case CopyTurn::Table:
            break;
    }
    return {copy.localTable};
}

long long countRows(db::Connection& connection, const std::string& table) {
    db::Transaction transaction(connection);
    transaction.start();
    db::Statement statement(transaction, "select count(*) from " + table);
    statement.open();
    statement.fetch();
    const long long rows = db::toInteger(statement.row().value(std::size_t{0}));
    statement.close();
    transaction.commit();
    return rows;
}

// Starts the process's peak resident size afresh (Linux: "5" to clear_refs).
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct StepFigures {
    std::string label;
    long long rows = 0;
    Spent spent;
    [[nodiscard]] double rate() const { return static_cast<double>(rows) / spent.seconds; }
};

struct FillFigures {
    bool filled = false;
    std::vector<std::string> messages;
    fixtures::LocalContents contents;  // what the fill left, by commit
    std::vector<StepFigures> steps;
    long long rows = 0;
    Spent spent;
    long peakKiB = 0;
    long long repaints = 0;
    [[nodiscard]] double rate() const { return static_cast<double>(rows) / spent.seconds; }
};

// The station a fill writes to, and where its configuration file lives.
struct BenchStation {
    db::ClientLibrary& library;
    testing::TempImage& image;
    const Settings& settings;
    std::string shop;
    std::string posVersion;
    PosConfigFile& config;
};

// One fill of a fresh local database, as the installation runs it, its long copies on
// `connections` local connections at once, with each step's rows, time, CPU and page writes.
FillFigures fillOnce(const BenchStation& where, InsertMode mode,
                     int connections = kDefaultFillConnections, bool forcedWrites = true) {
    const auto fresh = freshLocal(where.library, forcedWrites);
    db::Connection& local = fresh->connection();
    StationRecord station;
    station.PPA_POSPATH2 = fresh->server().host + ":" + fresh->file().parent_path().string();
    station.PPA_POSDB = fresh->file().filename().string();
    station.cus_base_pos = where.shop;
    station.cp_pv_code = where.posVersion;
    BenchView view(local);
    PosDatabases databases(where.library, where.image.os(), view, where.settings, station);
    if (!databases.connectDatabases(true, where.config)) {
        throw std::runtime_error("the databases did not open");
    }
    FillFigures figures;
    Sample end;
    {
        FillDriver fill(
            databases, mode,
            [](const std::string& line) { std::printf("fill log: %s\n", line.c_str()); },
            connections);
        fill.emptyLocalDatabase();
        resetPeakMemory();
        const Sample start = Sample::take(local);
        figures.filled = fill.fillFromShop(1);
        end = Sample::take(local);
        figures.spent = Spent::between(start, end);
        figures.peakKiB = memoryKiB("VmHWM");
    }
    figures.repaints = view.repaints;
    figures.messages = view.messages;
    databases.closeDatabases();
    for (const auto& message : view.messages) {
        std::printf("message: %s\n", message.c_str());
    }
    for (std::size_t i = 0; i < view.marks.size(); ++i) {
        const auto& mark = view.marks[i];
        const Sample& stepEnd = i + 1 < view.marks.size() ? view.marks[i + 1].sample : end;
        StepFigures step{mark.label, 0, Spent::between(mark.sample, stepEnd)};
        for (const auto& copy : fillCopies()) {
            if (copy.progressLabel == mark.label) {
                for (const auto& table : tablesFilledBy(copy)) {
                    step.rows += countRows(local, table);
                }
            }
        }
        figures.rows += step.rows;
        figures.steps.push_back(step);
    }
    figures.contents = fixtures::localContents(local, tablesToEmpty());
    return figures;
}

void printSpent(const Spent& spent, double rate) {
    std::printf(" | %7.2fs %8.0f %6.2f %6.2f %6lld", spent.seconds, rate, spent.clientCpu,
                spent.serverCpu, spent.pageWrites);
}

struct NamedFill {
    const char* name;
    const FillFigures& figures;
};

void printFills(const std::vector<NamedFill>& fills) {
    std::printf("\n%-12s %7s", "", "");
    for (const auto& fill : fills) {
        std::printf(" | %8s %8s %6s %6s %6s", fill.name, "", "client", "server", "page");
    }
    std::printf("\n%-12s %7s", "step", "rows");
    for (std::size_t i = 0; i < fills.size(); ++i) {
        std::printf(" | %8s %8s %6s %6s %6s", "time", "rows/s", "CPU s", "CPU s", "writes");
    }
    std::printf("\n");
    const auto& first = fills.front().figures;
    for (std::size_t i = 0; i < first.steps.size(); ++i) {
        std::printf("%-12s %7lld", first.steps[i].label.c_str(), first.steps[i].rows);
        for (const auto& fill : fills) {
            if (i < fill.figures.steps.size()) {
                printSpent(fill.figures.steps[i].spent, fill.figures.steps[i].rate());
            }
        }
        std::printf("\n");
    }
    std::printf("%-12s %7lld", "fill", first.rows);
    for (const auto& fill : fills) {
        printSpent(fill.figures.spent, fill.figures.rate());
    }
    std::printf("\n");
    for (const auto& fill : fills) {
        std::printf("%-9s result %s, %lld rows, %lld repaints, peak RSS %ld KiB\n", fill.name,
                    fill.figures.filled ? "true" : "false", fill.figures.rows,
                    fill.figures.repaints, fill.figures.peakKiB);
    }
}

// Milliseconds one synchronous 8 KiB write (as a page write under forced writes) takes on the
// disk of the temporary folder.
double syncWriteMilliseconds() {
    const auto file = std::filesystem::temp_directory_path() / "bench_pos_fill.sync";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_DSYNC, 0600);
    if (fd < 0) {
        return -1;
    }
    constexpr int kWrites = 200;
    std::vector<char> page(8192, 'x');
    const auto start = Clock::now();
    bool written = true;
    for (int i = 0; i < kWrites && written; ++i) {
        written = ::pwrite(fd, page.data(), page.size(), static_cast<off_t>(i) * 8192) ==
                  static_cast<ssize_t>(page.size());
    }
    const double elapsed = secondsSince(start);
    ::close(fd);
    std::filesystem::remove(file);
    return written ? elapsed * 1000 / kWrites : -1;
}

bool forcedWrites(db::Connection& local) {
    db::Transaction transaction(local);
    transaction.start();
    db::Statement statement(transaction, "select MON$FORCED_WRITES from MON$DATABASE");
    statement.open();
    const bool on = statement.fetch() && statement.row().integer("MON$FORCED_WRITES") != 0;
    statement.close();
    transaction.commit();
    return on;
}

// The price table's copy as the fill runs it.
CopyStep priceLookupStep(bool publicationDate) {
    return copyStep(tableCopy(CopiedTable::PriceLookup), {.publicationDate = publicationDate});
}

// The price step's source select with every row fetched and read, nothing inserted.
void measureSourceAlone(db::Connection& shop, db::Connection& local, bool publicationDate) {
    db::Transaction transaction(shop);
    transaction.start();
    const Sample start = Sample::take(local);
    db::Statement source(transaction, joinLines(priceLookupStep(publicationDate).source));
    source.open();
    long long rows = 0;
    double firstRow = 0;
    while (source.fetch()) {
        if (++rows == 1) {
            firstRow = secondsSince(start.at);
        }
    }
    const Spent spent = Spent::between(start, Sample::take(local));
    transaction.commit();
    std::printf(
        "source alone: gestion's select, %lld rows fetched, none inserted: first row after %.2f "
        "s, all in %.2f s, %.0f rows/s, client CPU %.2f s, server CPU %.2f s\n",
        rows, firstRow, spent.seconds, static_cast<double>(rows) / spent.seconds, spent.clientCpu,
        spent.serverCpu);
}

// The server alone: `rows` rows of the price table made by an EXECUTE BLOCK loop on the server
// and inserted into the empty local APPELPRIX table, committed every `commitEvery` rows.
void measureServerAlone(db::Connection& local, int rows, int commitEvery) {
    db::Transaction transaction(local);
    transaction.start();
    db::Statement insert(
        transaction,
        "EXECUTE BLOCK (FIRST_ROW INTEGER = ?, END_ROW INTEGER = ?) AS DECLARE I INTEGER; "
        "BEGIN I = FIRST_ROW; WHILE (I < END_ROW) DO BEGIN "
        "INSERT INTO APPELPRIX VALUES ('G' || :I, 'C' || :I, 'Text ' || :I, 7, 12.5, 11.5, "
        "'2026-01-02 03:04:05', '2026-01-02 03:04:05', 1, 0, 0, 0, 0, 1, 'F' || :I, 'R' || :I, "
        "'S' || :I, 'M', 0.1, 0.2, 0.3, NULL); I = I + 1; END END",
        db::ParamStyle::Positional);
    const Sample start = Sample::take(local);
    for (int first = 0; first < rows; first += commitEvery) {
        insert.setAt(0, std::int64_t{first});
        insert.setAt(1, std::int64_t{std::min(rows, first + commitEvery)});
        insert.execute();
        transaction.commit();
        transaction.start();
    }
    const Spent spent = Spent::between(start, Sample::take(local));
    transaction.commit();
    std::printf(
        "server alone: %d rows made and inserted by one EXECUTE BLOCK loop per %d rows into the "
        "local APPELPRIX, each committed: %.2f s, %.0f rows/s, server CPU %.2f s, %lld page "
        "writes\n",
        rows, commitEvery, spent.seconds, static_cast<double>(rows) / spent.seconds,
        spent.serverCpu, spent.pageWrites);
}

// A value of the parameter's type for row `row`: a text, a whole number, a number or a date.
db::Value syntheticValue(const db::ParamType& type, std::size_t column, int row) {
    switch (type.sqlType) {
        case SQL_VARYING:
        case SQL_TEXT:
            return (column == 0 ? "G" : "T") + std::to_string(row);
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            return std::int64_t{row % 100};
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return 12.5;
        default:
            return db::DateTime{2026, 1, 2, 3, 4, 5, 0};
    }
}

// Inserts made-up rows `first` to `end` (not included) into the price table through `single`,
// `perBlock` rows per round trip (1: the prepared single-row insert alone), committing every
// `commitEvery` rows.
void insertMadeUpRows(db::Transaction& transaction, db::Statement& single, int first, int end,
                      std::size_t perBlock, int commitEvery) {
    BlockInsert blocks(transaction, single);
    const auto types = single.inputTypes();
    std::vector<PendingRow> pending(perBlock);
    int sinceCommit = 0;
    while (first < end) {
        const auto size = static_cast<std::size_t>(
            std::min({static_cast<int>(perBlock), end - first, commitEvery - sinceCommit}));
        for (std::size_t r = 0; r < size; ++r) {
            pending[r].params.clear();
            for (std::size_t c = 0; c < types.size(); ++c) {
                pending[r].params.push_back(
                    syntheticValue(types[c], c, first + static_cast<int>(r)));
            }
        }
        if (perBlock == 1) {
            for (std::size_t c = 0; c < types.size(); ++c) {
                single.setAt(c, pending[0].params[c]);
            }
            single.execute();
        } else {
            blocks.insert(std::span<const PendingRow>(pending.data(), size));
        }
        first += static_cast<int>(size);
        sinceCommit += static_cast<int>(size);
        if (sinceCommit == commitEvery) {
            transaction.commit();
            transaction.start();
            sinceCommit = 0;
        }
    }
    transaction.commit();
}

// The price table's insert, `rows` rows sent in blocks of `perBlock` rows (1: the prepared
// single-row insert), committed every 5 001 rows: the cost of a block against its size.
void measureBlockSize(db::Connection& local, bool publicationDate, int rows, std::size_t perBlock) {
    db::Transaction transaction(local);
    transaction.start();
    db::Statement single(transaction, joinLines(priceLookupStep(publicationDate).insert));
    const Sample start = Sample::take(local);
    insertMadeUpRows(transaction, single, 0, rows, perBlock, kCommitWindowRows + 1);
    const Spent spent = Spent::between(start, Sample::take(local));
    std::printf(
        "  %3zu rows per round trip: %6.0f rows/s, %.3f ms per round trip, client CPU %.2f s, "
        "server CPU %.2f s, %lld page writes\n",
        perBlock, rows / spent.seconds,
        spent.seconds * 1000 / std::ceil(static_cast<double>(rows) / static_cast<double>(perBlock)),
        spent.clientCpu, spent.serverCpu, spent.pageWrites);
}

// The price table's insert on `attachments` connections to one fresh local database at once,
// each on a thread of its own with its share of `rows` made-up rows in blocks of 30 and its
// share of every 5 001 rows per commit: how far the server carries one database's inserts on
// more connections.
void measureAttachmentsAtOnce(db::ClientLibrary& library, bool publicationDate, int rows,
                              int attachments) {
    const auto local = freshLocal(library);
    std::vector<db::Connection> connections;
    for (int i = 0; i < attachments; ++i) {
        connections.emplace_back(library).connect(local->params());
    }
    const int share = rows / attachments;
    const Sample start = Sample::take(local->connection());
    std::vector<std::exception_ptr> failures(connections.size());
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < connections.size(); ++i) {
            threads.emplace_back([&, i] {
                try {
                    db::Transaction transaction(connections[i]);
                    transaction.start();
                    db::Statement single(transaction,
                                         joinLines(priceLookupStep(publicationDate).insert));
                    const int first = share * static_cast<int>(i);
                    insertMadeUpRows(transaction, single, first, first + share, 30,
                                     (kCommitWindowRows + 1) / attachments);
                } catch (...) {
                    // Nothing is ignored: rethrown on the main thread once all have ended.
                    failures[i] = std::current_exception();
                }
            });
        }
    }
    for (const auto& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    const Spent spent = Spent::between(start, Sample::take(local->connection()));
    std::printf("  %d at once: %6.0f rows/s, client CPU %.2f s, server CPU %.2f s\n", attachments,
                share * attachments / spent.seconds, spent.clientCpu, spent.serverCpu);
}

// How many rows each step's blocks take on the local database.
void printRowsPerBlock(db::Connection& local, bool publicationDate) {
    const std::vector<std::pair<std::string, CopyStep>> steps = {
        {"client",
         copyStep(tableCopy(CopiedTable::Customers), {.movedSince = recentlyMovedSince()})},
        {"clientcard", copyStep(tableCopy(CopiedTable::CustomerCards), {})},
        {"gestion", priceLookupStep(publicationDate)},
        {"produitlies", copyStep(tableCopy(CopiedTable::LinkedProducts), {})},
        {"appromo", copyStep(tableCopy(CopiedTable::Promotions), {})}};
    db::Transaction transaction(local);
    transaction.start();
    std::printf("rows per block (at most %zu; the text and the message stay under 64 KB):",
                BlockInsert::kMaxRows);
    for (const auto& [label, step] : steps) {
        db::Statement single(transaction, joinLines(step.insert));
        std::printf(" %s %zu", label.c_str(), BlockInsert(transaction, single).rowsPerBlock());
    }
    std::printf("\n");
    transaction.commit();
}

// The fill and the bare loop on local databases with forced writes off.
void measureWithoutForcedWrites(const BenchStation& where, int rows) {
    try {
        const FillFigures fill =
            fillOnce(where, InsertMode::Pulled, kDefaultFillConnections, false);
        const BareFigures bare = bareLoop(where.library, rows, kCommitWindowRows + 1, false);
        std::printf(
            "forced writes off: the fill %.0f rows/s (%.2f s, client CPU %.2f s, server CPU "
            "%.2f s, %lld page writes)\n",
            fill.rate(), fill.spent.seconds, fill.spent.clientCpu, fill.spent.serverCpu,
            fill.spent.pageWrites);
        printBare("bare loop, committed as the price step:", bare);
        std::printf("  fill / bare = %.2f\n", fill.rate() / bare.rate);
    } catch (const Firebird::FbException& error) {
        printFailure(where.library, "forced writes off", error);
    }
}

int run(const fixtures::ShopScale& scale) {
    const auto server = testing::FirebirdServer::fromEnvironment();
    auto library = server.library();
    std::printf("load average at the start: %s\n", bench::loadAverage().c_str());

    testing::ScratchDatabase shop(library, "bench-shop");
    auto start = Clock::now();
    fixtures::createShopSchema(shop.connection());
    fixtures::fillShop(shop.connection(), scale);
    std::printf("shop built in %.1f s on %s\n", secondsSince(start), server.host.c_str());

    // The bare loop commits where the price step does (after every 5 001 rows): the same rows,
    // columns, key and commits, so that the ratio compares the same work on the server. Every
    // loop and fill has a local database of its own.
    const int commitEvery = kCommitWindowRows + 1;
    const BareFigures bareBefore = bareLoop(library, scale.products, commitEvery);

    testing::TempImage image;
    std::filesystem::create_directories(image.host("C:\\TILLORA"));
    PosConfigFile config(image.os().profile(), "C:\\TILLORA\\");
    Settings settings;
    settings.DbAdminPassword = server.password;
    const BenchStation where{library, image, settings, shop.location(), "7200", config};
    const bool publicationDate = hasPublicationDate(where.posVersion);
    // The wizard's fill: pulled by the station's server where it reaches the shop, its chunks on
    // several local connections at once; then the same on the program's one connection alone.
    const FillFigures pulled = fillOnce(where, InsertMode::Pulled);
    const FillFigures pulledOne = fillOnce(where, InsertMode::Pulled, 1);
    const FillFigures batched = fillOnce(where, InsertMode::Batched);
    const FillFigures single = fillOnce(where, InsertMode::RowByRow);
    const BareFigures bareAfter = bareLoop(library, scale.products, commitEvery);
    const BareFigures bareOneCommit = bareLoop(library, scale.products, 0);
    const double bare = (bareBefore.rate + bareAfter.rate) / 2;
    printFills(
        {{"pulled", pulled}, {"1 conn", pulledOne}, {"batched", batched}, {"by row", single}});
    std::printf(
        "bare OO-API prepared single-row inserts, %d rows into a table of APPELPRIX's columns "
        "and key:\n",
        scale.products);
    printBare("committed as the price step, before the fills:", bareBefore);
    printBare("committed as the price step, after the fills:", bareAfter);
    printBare("committed once at the end:", bareOneCommit);
    std::printf("  bare (mean of the first two) %.0f rows/s; fill / bare with one commit = %.2f\n",
                bare, pulled.rate() / bareOneCommit.rate);

    std::printf("\nwhere the time goes:\n");
    {
        const auto local = freshLocal(library);
        std::printf("local database: forced writes %s; one synchronous 8 KiB write takes %.2f ms\n",
                    forcedWrites(local->connection()) ? "on" : "off", syncWriteMilliseconds());
        measureSourceAlone(shop.connection(), local->connection(), publicationDate);
        printRowsPerBlock(local->connection(), publicationDate);
        measureServerAlone(local->connection(), scale.products, commitEvery);
    }
    {
        const auto local = freshLocal(library);
        measureServerAlone(local->connection(), scale.products, scale.products);
    }
    std::printf(
        "the price table's insert from this process with made-up rows, committed every %d "
        "rows:\n",
        commitEvery);
    for (const std::size_t perBlock : {std::size_t{1}, std::size_t{10}, std::size_t{60}}) {
        const auto local = freshLocal(library);
        measureBlockSize(local->connection(), publicationDate, scale.products / 4, perBlock);
    }
    std::printf("the same insert in blocks of 30 rows on several connections to one database:\n");
    for (const int attachments : {1, 2, 4, 6}) {
        measureAttachmentsAtOnce(library, publicationDate, scale.products / 2, attachments);
    }
    std::printf("the wizard's fill with its long copies on other numbers of local connections:\n");
    for (const int connections : {2, 3, 6}) {
        const FillFigures fill = fillOnce(where, InsertMode::Pulled, connections);
        std::printf(
            "  %d connections: %.2f s, %.0f rows/s, fill / bare = %.2f, server CPU %.2f s%s\n",
            connections, fill.spent.seconds, fill.rate(), fill.rate() / bare, fill.spent.serverCpu,
            fill.contents == pulledOne.contents ? "" : ", DIFFERS");
    }
    measureWithoutForcedWrites(where, scale.products);
    std::printf("load average at the end: %s\n", bench::loadAverage().c_str());

    // The same rows, committed in the same groups, with the same messages, on one connection and
    // on several.
    const bool alike = pulled.filled == pulledOne.filled && pulled.messages == pulledOne.messages &&
                       pulled.contents == pulledOne.contents;
    std::printf("\nfill on %d connections and on one: %s\n", kDefaultFillConnections,
                alike ? "the same rows, commits and messages" : "THEY DIFFER");
    std::printf("row-by-row / bare = %.2f\n", single.rate() / bare);
    std::printf("fill / bare = %.2f (on one connection %.2f)\n", pulled.rate() / bare,
                pulledOne.rate() / bare);
    std::printf("batched / row-by-row = %.2f\n", batched.rate() / single.rate());
    std::printf("pulled / bare = %.2f\n", pulled.rate() / bare);
    // The pulled fill repaints per chunk, the two others per row.
    const bool same = pulled.rows == batched.rows && batched.rows == single.rows &&
                      batched.repaints == single.repaints;
    if (!same) {
        std::fprintf(stderr, "bench_pos_fill: the fills differ in rows or repaints\n");
    }
    return pulled.filled && batched.filled && single.filled && same && alike && bare > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scale = argc > 1 ? argv[1] : "realistic";
    if (scale != "realistic" && scale != "medium" && scale != "small") {
        std::fprintf(stderr, "usage: bench_pos_fill [realistic|medium|small]\n");
        return 2;
    }
    try {
        return run(scale == "realistic" ? fixtures::realisticShop()
                   : scale == "medium"  ? fixtures::mediumShop()
                                        : fixtures::smallShop());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_pos_fill: %s\n", error.what());
    }
    return 1;
}

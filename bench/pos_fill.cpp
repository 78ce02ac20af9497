// Fills an empty local POS database from a shop server database, as the installation does, once
// with rows sent in blocks and once row by row, and prints rows per second for each copy step
// and overall, the peak memory of each fill, and, in the same run, the rate of a bare OO-API
// loop of prepared single-row inserts into a table of the price table's shape on the same
// server. The last two lines are the ratios: the batched fill against the bare loop, and
// against the row-by-row fill. Runs on the test server (TILLSETUP_FB_* as
// scripts/services.d/firebird.sh writes them).
//
// Usage: bench_pos_fill [realistic|small]     (realistic: 200 000 products, ...; takes minutes)
#include <firebird/Interface.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/direct_attach.h"
#include "common/quiet_view.h"
#include "common/stopwatch.h"
#include "db/db.h"
#include "fixtures/posdb/shop_fixture.h"
#include "posconfig/config_file.h"
#include "posdb/fill_driver.h"
#include "posdb/pos_databases.h"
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

// CPU seconds this process used so far (user and system).
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto toSeconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

// A window that draws nothing; it notes when each copy step starts and how much memory the
// process holds then.
class BenchView final : public bench::QuietView {
public:
    struct Mark {
        std::string label;
        Clock::time_point at;
        long rssKiB;
    };
    std::vector<Mark> marks;
    std::vector<std::string> messages;
    long long repaints = 0;

    void showMessage(const std::string& text) override { messages.push_back(text); }
    bool processMessages() override {
        ++repaints;
        return true;
    }
    void setLines(Control, const std::vector<std::string>& lines) override {
        for (const auto& line : lines) {
            mark(line);
        }
    }
    void appendLine(Control, const std::string& line) override { mark(line); }

private:
    void mark(const std::string& label) {
        marks.push_back({label, Clock::now(), memoryKiB("VmRSS")});
    }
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

// The bare loop's rate, or 0 with Firebird's text on standard error.
double bareRate(db::ClientLibrary& library, const db::ConnectParams& params,
                const std::string& table, int rows, int commitEvery) {
    try {
        return bareInsertRate(library, params, table, rows, commitEvery);
    } catch (const Firebird::FbException& error) {
        char text[1024];
        library.master()->getUtilInterface()->formatStatus(text, sizeof text, error.getStatus());
        std::fprintf(stderr, "bench_pos_fill: %s\n", text);
        return 0;
    }
}

// The local tables each copy step fills.
const std::vector<std::pair<std::string, std::vector<std::string>>> kStepTables = {
    {"devises", {"DEVISES"}},
    {"caissieres", {"CAISSIERES"}},
    {"confcaisse", {"CONFCAISSE"}},
    {"tva", {"TVA"}},
    {"rayon", {"RAYON"}},
    {"conditions", {"CONDITIONS"}},
    {"remise", {"REMISE"}},
    {"client", {"CLIENT", "CLIENT_CARD"}},
    {"clientcard", {}},
    {"civilite", {"CIVILITE"}},
    {"cvtype", {"CVTYPE"}},
    {"gestion", {"APPELPRIX"}},
    {"produitlies", {"PRODUITSLIES"}},
    {"appromo", {"APPROMO"}}};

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
    double seconds = 0;
};

struct FillFigures {
    bool filled = false;
    std::vector<StepFigures> steps;
    long long rows = 0;
    double seconds = 0;
    long peakKiB = 0;
    double cpuSeconds = 0;
    long long repaints = 0;
    [[nodiscard]] double rate() const { return static_cast<double>(rows) / seconds; }
};

// The station a fill writes to, and where its configuration file lives.
struct BenchStation {
    db::ClientLibrary& library;
    testing::TempImage& image;
    const Settings& settings;
    const cust_post& station;
    PosConfigFile& config;
};

// One fill of the emptied local database, as the installation runs it, with each step's rows
// and time.
FillFigures fillOnce(const BenchStation& where, db::Connection& local, InsertMode mode) {
    BenchView view;
    PosDatabases databases(where.library, where.image.os(), view, where.settings, where.station);
    if (!databases.connect2DB(true, where.config)) {
        throw std::runtime_error("the databases did not open");
    }
    FillDriver fill(databases, mode);
    fill.VideDB();
    FillFigures figures;
    resetPeakMemory();
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    figures.filled = fill.filldatabase(1);
    const auto end = Clock::now();
    figures.cpuSeconds = cpuSeconds() - cpuBefore;
    figures.peakKiB = memoryKiB("VmHWM");
    figures.seconds = std::chrono::duration<double>(end - start).count();
    figures.repaints = view.repaints;
    databases.closedatabases();
    for (const auto& message : view.messages) {
        std::printf("message: %s\n", message.c_str());
    }
    for (std::size_t i = 0; i < view.marks.size(); ++i) {
        const auto& mark = view.marks[i];
        const auto stepEnd = i + 1 < view.marks.size() ? view.marks[i + 1].at : end;
        StepFigures step{mark.label, 0, std::chrono::duration<double>(stepEnd - mark.at).count()};
        for (const auto& [label, tables] : kStepTables) {
            if (label == mark.label) {
                for (const auto& table : tables) {
                    step.rows += countRows(local, table);
                }
            }
        }
        figures.rows += step.rows;
        figures.steps.push_back(step);
    }
    return figures;
}

int run(bool realistic) {
    const auto server = testing::FirebirdServer::fromEnvironment();
    auto library = server.library();
    const auto scale = realistic ? fixtures::realisticShop() : fixtures::smallShop();

    testing::ScratchDatabase shop(library, "bench-shop");
    auto start = Clock::now();
    fixtures::createShopSchema(shop.connection());
    fixtures::fillShop(shop.connection(), scale);
    std::printf("shop built in %.1f s on %s\n", secondsSince(start), server.host.c_str());

    testing::ScratchDatabase local(library, "bench-local");
    fixtures::createLocalSchema(local.connection());
    for (const char* table : {"BENCH_BARE_1", "BENCH_BARE_2"}) {
        local.execute({std::string("create table ") + table + kBareColumns});
    }
    const double bareBefore = bareRate(library, local.params(), "BENCH_BARE_1", scale.products, 0);

    testing::TempImage image;
    std::filesystem::create_directories(image.host("C:\\TILLORA"));
    PosConfigFile config(image.os().profile(), "C:\\TILLORA\\");
    Settings settings;
    settings.DbAdminPassword = server.password;
    cust_post station;
    station.PPA_POSPATH2 = server.host + ":" + local.file().parent_path().string();
    station.PPA_POSDB = local.file().filename().string();
    station.cus_base_pos = shop.location();
    station.cp_pv_code = "7200";
    const BenchStation where{library, image, settings, station, config};
    const FillFigures batched = fillOnce(where, local.connection(), InsertMode::Batched);
    const FillFigures single = fillOnce(where, local.connection(), InsertMode::RowByRow);
    const double bareAfter = bareRate(library, local.params(), "BENCH_BARE_2", scale.products, 0);
    const double bare = (bareBefore + bareAfter) / 2;

    std::printf("\n%-12s %9s | %8s %10s | %8s %10s\n", "step", "rows", "batched", "rows/s",
                "by row", "rows/s");
    for (std::size_t i = 0; i < batched.steps.size() && i < single.steps.size(); ++i) {
        const auto& b = batched.steps[i];
        const auto& r = single.steps[i];
        std::printf("%-12s %9lld | %7.2fs %10.0f | %7.2fs %10.0f\n", b.label.c_str(), b.rows,
                    b.seconds, static_cast<double>(b.rows) / b.seconds, r.seconds,
                    static_cast<double>(r.rows) / r.seconds);
    }
    std::printf("%-12s %9lld | %7.2fs %10.0f | %7.2fs %10.0f\n", "fill", batched.rows,
                batched.seconds, batched.rate(), single.seconds, single.rate());
    for (const auto* figures : {&batched, &single}) {
        std::printf(
            "%-10s result %s, %lld rows, %lld repaints, peak RSS %ld KiB, client CPU %.1f s\n",
            figures == &batched ? "batched:" : "by row:", figures->filled ? "true" : "false",
            figures->rows, figures->repaints, figures->peakKiB, figures->cpuSeconds);
    }
    std::printf(
        "bare OO-API prepared single-row inserts, %d rows of the price table's shape: %.0f "
        "rows/s before the fills, %.0f after (mean %.0f)\n",
        scale.products, bareBefore, bareAfter, bare);
    std::printf("row-by-row / bare = %.2f\n", single.rate() / bare);
    std::printf("fill / bare = %.2f\n", batched.rate() / bare);
    std::printf("batched / row-by-row = %.2f\n", batched.rate() / single.rate());
    const bool same = batched.rows == single.rows && batched.repaints == single.repaints;
    if (!same) {
        std::fprintf(stderr, "bench_pos_fill: the two fills differ in rows or repaints\n");
    }
    return batched.filled && single.filled && same && bare > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scale = argc > 1 ? argv[1] : "realistic";
    if (scale != "realistic" && scale != "small") {
        std::fprintf(stderr, "usage: bench_pos_fill [realistic|small]\n");
        return 2;
    }
    try {
        return run(scale == "realistic");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_pos_fill: %s\n", error.what());
    }
    return 1;
}

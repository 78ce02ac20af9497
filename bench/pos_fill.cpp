// Fills an empty local POS database from a shop server database, as the installation does, and
// prints rows per second for each copy step and overall, the memory the process used, and, in
// the same run, the rate of a bare OO-API loop of prepared single-row inserts into a table of
// the price table's shape on the same server. Runs on the test server (TILLSETUP_FB_* as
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
    for (const char* table : {"BENCH_BARE_1", "BENCH_BARE_2", "BENCH_BARE_3"}) {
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
    BenchView view;
    PosDatabases databases(library, image.os(), view, settings, station);
    if (!databases.connect2DB(true, config)) {
        std::fprintf(stderr, "bench_pos_fill: the databases did not open\n");
        return 1;
    }
    FillDriver fill(databases);
    fill.VideDB();
    const long rssBefore = memoryKiB("VmRSS");
    const double cpuBefore = cpuSeconds();
    start = Clock::now();
    const bool filled = fill.filldatabase(1);
    const auto end = Clock::now();
    const double total = std::chrono::duration<double>(end - start).count();
    databases.closedatabases();
    for (const auto& message : view.messages) {
        std::printf("message: %s\n", message.c_str());
    }

    std::printf("\n%-12s %10s %9s %12s %10s\n", "step", "rows", "seconds", "rows/s", "RSS KiB");
    long long allRows = 0;
    double priceRate = 0;
    for (std::size_t i = 0; i < view.marks.size(); ++i) {
        const auto& mark = view.marks[i];
        const auto stepEnd = i + 1 < view.marks.size() ? view.marks[i + 1].at : end;
        const double elapsed = std::chrono::duration<double>(stepEnd - mark.at).count();
        long long rows = 0;
        for (const auto& [label, tables] : kStepTables) {
            if (label == mark.label) {
                for (const auto& table : tables) {
                    rows += countRows(local.connection(), table);
                }
            }
        }
        allRows += rows;
        if (mark.label == "gestion") {
            priceRate = static_cast<double>(rows) / elapsed;
        }
        std::printf("%-12s %10lld %9.2f %12.0f %10ld\n", mark.label.c_str(), rows, elapsed,
                    static_cast<double>(rows) / elapsed, mark.rssKiB);
    }
    const double fillRate = static_cast<double>(allRows) / total;
    std::printf("%-12s %10lld %9.2f %12.0f %10ld\n", "fill", allRows, total, fillRate,
                memoryKiB("VmRSS"));
    std::printf(
        "result %s, %lld repaints; RSS before the fill %ld KiB, peak %ld KiB; "
        "client CPU %.1f s\n",
        filled ? "true" : "false", view.repaints, rssBefore, memoryKiB("VmHWM"),
        cpuSeconds() - cpuBefore);
    double bareEnd = bareRate(library, local.params(), "BENCH_BARE_2", scale.products, 0);
    double bareBatches =
        bareRate(library, local.params(), "BENCH_BARE_3", scale.products, BatchSize + 1);
    const double bare = (bareBefore + bareEnd) / 2;
    std::printf(
        "\nbare OO-API prepared single-row inserts, %d rows of the price table's shape:\n"
        "  committed at the end: %.0f rows/s before the fill, %.0f after (mean %.0f)\n"
        "  committed every %d rows, as the long copies: %.0f rows/s\n",
        scale.products, bareBefore, bareEnd, bare, BatchSize + 1, bareBatches);
    std::printf("fill / bare = %.2f (target 0.90); price-table step / bare = %.2f\n",
                fillRate / bare, priceRate / bare);
    return filled && bare > 0 ? 0 : 1;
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

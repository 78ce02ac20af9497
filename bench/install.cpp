// One whole installation of a station, from Next on the installation page to the final window,
// through the same entry as the unattended mode, on the project's real servers: a POS archive of
// mixed files made at the start and served by the project's FTP server, a generated shop as the
// shop's server database and a fresh station image. Prints each step's time, then what the parts
// alone take on the same machine (the curl command line's download of the same archive from the
// same server, 7-Zip's unpack of it, `cp -r` of the unpacked tree, the fill of a fresh local
// database from the same shop on the wizard's path), where the rest of the installation's time
// goes, and `install / parts` last. Runs on the test server (TILLSETUP_FB_* as
// scripts/services.d/firebird.sh writes them).
//
// Usage: bench_install [--size-mib 200] [--shop realistic|medium|small]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/load_average.h"
#include "common/mixed_files.h"
#include "common/stopwatch.h"
#include "common/timed_program.h"
#include "core/headless_view.h"
#include "fixtures/install_world.h"
#include "fixtures/posdb/shop_fixture.h"
#include "install/install_events.h"
#include "posconfig/config_file.h"
#include "posdb/copied_tables.h"
#include "posdb/fill_driver.h"
#include "posdb/pos_databases.h"
#include "shell/unattended_install.h"
#include "shell/wizard_session.h"
#include "support/firebird_server.h"
#include "support/host_command.h"
#include "support/shop_fixtures.h"
#include "support/temp_image.h"
#include "transfer/sha256.h"

namespace tillsetup {
namespace {

using bench::Clock;
using bench::secondsSince;

constexpr const char* kSevenZip = "/usr/lib/p7zip/7za";
constexpr const char* kArchive = "tillora64/tillora64.zip";  // the station's version archive

double mib(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

double seconds(std::chrono::milliseconds duration) {
    return static_cast<double>(duration.count()) / 1000.0;
}

std::uint64_t treeBytes(const std::filesystem::path& folder) {
    std::uint64_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            bytes += entry.file_size();
        }
    }
    return bytes;
}

// The window of the unattended mode, without a console: it answers as that mode does and notes
// when the fill's first copy begins.
class BenchView final : public HeadlessView {
public:
    std::vector<std::string> shown;  // messages and error windows, for a failed run
    std::optional<Clock::time_point> fillStarted;

    void showMessage(const std::string& text) override { shown.push_back(text); }
    bool askConfirmation(const std::string&) override { return true; }
    DialogButton askChoice(const CustomDialog&) override { return DialogButton::No; }
    void showErrorWindow(const ErrorWindowContent& content) override {
        shown.insert(shown.end(), content.lines.begin(), content.lines.end());
    }
    bool processMessages() override { return true; }
    void setClipboardText(const std::string&) override {}
    bool openDocument(const std::string&) override { return false; }
    void terminate() override {}
    void showInstallInformation(const std::vector<std::string>& lines) override {
        HeadlessView::showInstallInformation(lines);
        for (const auto& line : lines) {
            noteFill(line);
        }
    }
    void addInstallInformation(const std::string& line) override {
        HeadlessView::addInstallInformation(line);
        noteFill(line);
    }

private:
    void noteFill(const std::string& line) {
        if (fillStarted) {
            return;
        }
        for (const auto& copy : fillCopies()) {
            if (line == copy.progressLabel) {
                fillStarted = Clock::now();
            }
        }
    }
};

// What the installation told its followers, with the time of its start and end.
class Timings final : public InstallEvents {
public:
    struct Step {
        int code = 0;
        std::string name;
        StepResult result = StepResult::Ok;
        double seconds = 0;
        Clock::time_point ended;
    };
    struct Transfer {
        long long bytes = 0;
        double seconds = 0;
    };

    Clock::time_point started;
    Clock::time_point ended;
    std::vector<Step> steps;
    std::vector<Transfer> transfers;
    int reports = 0;
    bool running = false;

    void runStarted(const std::string&) override {
        started = Clock::now();
        running = true;
    }
    void stepEnded(int code, const std::string& name, StepResult result,
                   std::chrono::milliseconds duration, const std::string&) override {
        steps.push_back({code, name, result, seconds(duration), Clock::now()});
    }
    void statusReported(int, const std::string&, bool, bool) override {
        reports += running ? 1 : 0;
    }
    void downloadEnded(long long bytes, std::chrono::milliseconds duration) override {
        if (running) {  // the key page's downloads come before Next
            transfers.push_back({bytes, seconds(duration)});
        }
    }
    void runEnded(const std::string&, const std::string&) override { ended = Clock::now(); }

    [[nodiscard]] double stepSeconds(int code) const {
        double total = 0;
        for (const auto& step : steps) {
            total += step.code == code ? step.seconds : 0;
        }
        return total;
    }
};

// The POS program's folder: the fixture's program and `bytes` of mixed files, packed with the
// archive password as the version archive of the FTP tree.
bench::MixedFiles packPosArchive(const std::filesystem::path& scratch,
                                 const std::filesystem::path& tree, std::uint64_t bytes,
                                 const std::string& password) {
    const auto program = scratch / "pos" / "tillora";
    std::filesystem::create_directories(program);
    std::filesystem::copy(testing::sourcePath("tests/fixtures/ftp/content/pos/tillora"), program,
                          std::filesystem::copy_options::recursive);
    const bench::MixedFiles files = bench::writeMixedFiles(program, bytes);
    std::filesystem::remove(tree / kArchive);
    bench::runTimed({kSevenZip, "a", "-tzip", "-r", "-y", "-p" + password,
                     (tree / kArchive).string(), program.string()});
    return files;
}

// The TrustedDigests of an installation from the tree: 7-Zip, the Firebird package and its
// programs, the POS program's runtime library.
std::vector<std::string> trustedDigests(const std::filesystem::path& tree) {
    std::vector<std::string> digests;
    for (const auto& file :
         {tree / "zip" / "7za.exe", tree / "firebird25" / "FireBird25.zip",
          std::filesystem::path(testing::sourcePath("tests/fixtures/firebird25/package/setup.exe")),
          std::filesystem::path(
              testing::sourcePath("tests/fixtures/firebird25/package/ibconsole.exe")),
          std::filesystem::path(
              testing::sourcePath("tests/fixtures/ftp/content/pos/tillora/midas.dll"))}) {
        digests.push_back(sha256File(file).value_or(""));
    }
    return digests;
}

// The wizard's fill (pulled, on the settings' local connections) of a fresh local database from
// the installed station's shop; its seconds, or a negative figure when it failed.
double fillAlone(fixtures::InstallWorld& world, const StationRecord& installed) {
    testing::ScratchDatabase local(world.library, "bench-fill");
    fixtures::createLocalSchema(local.connection());
    StationRecord station = installed;
    station.PPA_POSPATH2 = local.server().host + ":" + local.file().parent_path().string();
    station.PPA_POSDB = local.file().filename().string();
    const std::string configFolder = "C:\\BENCHFILL\\";
    std::filesystem::create_directories(world.image.host(configFolder));
    PosConfigFile config(world.image.os().profile(), configFolder);
    BenchView view;
    PosDatabases databases(world.library, world.image.os(), view, world.settings, station);
    if (!databases.connectDatabases(false, config)) {
        const auto& failure = databases.lastOpenFailure();
        throw std::runtime_error("the fill's databases did not open: " +
                                 (failure ? failure->location + ": " + failure->text : ""));
    }
    double spent = -1;
    {
        FillDriver fill(databases, InsertMode::Pulled, {}, world.settings.FillConnections);
        fill.emptyLocalDatabase();
        const auto start = Clock::now();
        if (fill.fillFromShop(1)) {
            spent = secondsSince(start);
        }
    }
    databases.closeDatabases();
    return spent;
}

// The mean seconds of `rounds` status reports of the installed station, the customer
// connection open, or closed before each as the FTP transfers and the database step leave it.
double reportSeconds(WizardSession& session, int rounds, bool reopen) {
    CustomerDatabase& customers = session.customers();
    const std::string& key = session.state().station.cp_pkey;
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        if (reopen) {
            customers.close();
        }
        customers.reportStatus(key, "120", "bench", true);
    }
    return secondsSince(start) / rounds;
}

struct Options {
    std::uint64_t bytes = std::uint64_t{200} * 1024 * 1024;
    std::string shop = "realistic";
};

fixtures::ShopScale shopScale(const std::string& name) {
    return name == "small"    ? fixtures::smallShop()
           : name == "medium" ? fixtures::mediumShop()
                              : fixtures::realisticShop();
}

void printStep(const Timings::Step& step) {
    const char* result = step.result == StepResult::Ok ? "" : stepResultName(step.result);
    std::printf("  %3d  %-42s %8.2f s %s\n", step.code, step.name.c_str(), step.seconds, result);
}

// A step beside the part that does its main work alone.
void printBeside(const char* step, double stepTime, const char* part, double partTime) {
    std::printf("  %-22s %8.2f s   %-34s %8.2f s   rest %6.2f s\n", step, stepTime, part, partTime,
                stepTime - partTime);
}

int run(const Options& options) {
    // The programs the installation starts write to the same output: each line in its place.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("load average at the start: %s\n", bench::loadAverage().c_str());
    const testing::TempDir scratch;
    const auto tree = scratch.path() / "ftp";
    auto start = Clock::now();
    testing::buildShopFtpTree(tree);
    const std::string password = Settings{}.ArchivePassword;
    const bench::MixedFiles files = packPosArchive(scratch.path(), tree, options.bytes, password);
    const std::uint64_t archiveBytes = std::filesystem::file_size(tree / kArchive);
    std::printf(
        "POS archive: %d files, %.1f MiB (text %.1f, packed data %.1f, %d small files %.1f, %d "
        "large %.1f), packed to %.1f MiB, made in %.1f s\n",
        files.files, mib(files.bytes), mib(files.textBytes), mib(files.packedBytes),
        files.smallFiles, mib(files.smallBytes), files.largeFiles, mib(files.largeBytes),
        mib(archiveBytes), secondsSince(start));

    start = Clock::now();
    fixtures::InstallWorld world(tree, trustedDigests(tree), shopScale(options.shop));
    std::printf("%s shop and customer databases built in %.1f s on %s, FTP server %s\n",
                options.shop.c_str(), secondsSince(start), world.server.host.c_str(),
                world.ftp->host().c_str());

    BenchView view;
    Timings timings;
    WizardSession session(world.image.os(), view, world.settings,
                          SessionOptions{scratch.path() / "install.log"});
    session.follow(timings);
    start = Clock::now();
    const UnattendedResult result = runUnattended(session, view, fixtures::InstallWorld::kKey,
                                                  RequestedInstall::Default, [] { return false; });
    const auto finalWindow = Clock::now();
    if (result.exit != UnattendedExit::Installed) {
        std::fprintf(stderr, "bench_install: the installation ended %s at %s: %s\n",
                     result.outcome.c_str(), result.code.c_str(), result.message.c_str());
        for (const auto& line : view.shown) {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
        return 1;
    }
    const double keyPage = std::chrono::duration<double>(timings.started - start).count();
    const double install = std::chrono::duration<double>(finalWindow - timings.started).count();
    std::printf("\nthe station key's OK to the installation page: %.2f s (not in the figures)\n",
                keyPage);
    std::printf("the installation, Next to the final window: %.2f s\n", install);
    double inSteps = 0;
    for (const auto& step : timings.steps) {
        printStep(step);
        inSteps += step.seconds;
    }
    std::printf("  outside the steps (start, progress, final window)   %8.2f s\n",
                install - inSteps);
    const std::uint64_t posBytes = treeBytes(world.image.host(fixtures::InstallWorld::kPosFolder));
    std::printf("POS folder after the installation: %.1f MiB\n", mib(posBytes));
    if (posBytes < files.bytes) {
        std::fprintf(stderr, "bench_install: the POS folder holds less than the archive's files\n");
        return 1;
    }

    // The parts alone, on the same files and servers.
    const auto parts = scratch.path() / "parts";
    std::filesystem::create_directories(parts);
    const std::string url = "ftp://" + world.ftp->host() + "/" + kArchive;
    const double curl =
        bench::runTimed({"/usr/bin/curl", "-s", "-S", "--ftp-pasv", "--disable-epsv", "-u",
                         "pos:s3cret", "-o", (parts / "curl.zip").string(), url});
    const std::string sevenZip = (tree / "zip" / "7za.exe").string();
    const double listing =
        bench::runTimed({sevenZip, "l", (tree / kArchive).string()}, password + "\n");
    const double unpack = bench::runTimed({sevenZip, "x", (tree / kArchive).string(), "-tzip", "-r",
                                           "-y", "-o" + (parts / "unpacked").string()},
                                          password + "\n");
    const double copy = bench::runTimed(
        {"/bin/cp", "-r", (parts / "unpacked" / "tillora").string(), (parts / "copy").string()});
    const double fill = fillAlone(world, session.state().station);
    if (fill < 0) {
        std::fprintf(stderr, "bench_install: the fill alone failed\n");
        return 1;
    }
    const double partsTotal = curl + unpack + copy + fill;
    std::printf("\nthe parts alone, on the same machine, files and servers:\n");
    std::printf("  %-22s %8s     %-34s %8s     %s\n", "step", "time", "part alone", "time", "rest");
    printBeside("download (30)", timings.stepSeconds(30),
                ("curl, the archive, " + std::to_string(archiveBytes >> 20) + " MiB").c_str(),
                curl);
    printBeside("unpack (40)", timings.stepSeconds(40), "7za x of the same archive", unpack);
    printBeside("program files (50)", timings.stepSeconds(50), "cp -r of the unpacked tree", copy);
    printBeside("database (90)", timings.stepSeconds(90), "the fill, fresh local database", fill);
    std::printf("  %-22s %8.2f s   %-34s %8.2f s   rest %6.2f s\n", "all", install, "the parts",
                partsTotal, install - partsTotal);

    std::printf("\nwhere the rest goes:\n");
    double transferred = 0;
    long long bytes = 0;
    for (const auto& transfer : timings.transfers) {
        transferred += transfer.seconds;
        bytes += transfer.bytes;
    }
    std::printf(
        "  download: %zu files, %.1f MiB in %.2f s of transfers (%.1f MiB/s; curl %.1f MiB/s); "
        "the other %.2f s connect, list the folders and report\n",
        timings.transfers.size(), mib(static_cast<std::uint64_t>(bytes)), transferred,
        mib(static_cast<std::uint64_t>(bytes)) / transferred, mib(archiveBytes) / curl,
        timings.stepSeconds(30) - transferred);
    std::printf("  unpack: 7-Zip lists the archive first, to check its size: %.2f s alone\n",
                listing);
    if (view.fillStarted) {
        for (const auto& step : timings.steps) {
            if (step.code == 90) {
                const double fromFill =
                    std::chrono::duration<double>(step.ended - *view.fillStarted).count();
                std::printf(
                    "  database: %.2f s before the first copy (the local and shop connections, "
                    "the station's registration, emptying), %.2f s from it to the step's end\n",
                    step.seconds - fromFill, fromFill);
            }
        }
    }
    std::printf(
        "  the local Firebird server runs already (the test server): no start, no setup in the "
        "run\n");
    const double report = reportSeconds(session, 10, false);
    const double reportReopened = reportSeconds(session, 5, true);
    std::printf(
        "  status reports: %d in the run; one takes %.3f s on an open connection, %.3f s when it "
        "reopens it (about %.2f s in all)\n",
        timings.reports, report, reportReopened, timings.reports * report);
    double others = 0;
    for (const auto& step : timings.steps) {
        if (step.code != 30 && step.code != 40 && step.code != 50 && step.code != 90) {
            others += step.seconds;
        }
    }
    std::printf(
        "  the steps without a part above (start, work folder, templates, configuration, "
        "closure counters, shortcuts, finish): %.2f s\n",
        others);
    std::printf("load average at the end: %s\n", bench::loadAverage().c_str());
    std::printf("\ninstall / parts = %.2f\n", install / partsTotal);
    return 0;
}

}  // namespace
}  // namespace tillsetup

int main(int argc, char** argv) {
    tillsetup::Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--size-mib") == 0 && hasValue) {
            options.bytes = std::stoull(argv[++i]) * 1024 * 1024;
        } else if (std::strcmp(argv[i], "--shop") == 0 && hasValue) {
            options.shop = argv[++i];
        } else {
            options.shop.clear();
            break;
        }
    }
    if (options.shop != "realistic" && options.shop != "medium" && options.shop != "small") {
        std::fprintf(stderr,
                     "usage: bench_install [--size-mib 200] [--shop realistic|medium|small]\n");
        return 2;
    }
    try {
        return tillsetup::run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_install: %s\n", error.what());
    }
    return 1;
}

/*
 * Runs provisionFirebird from the download to the started guardian, against a local FTP server and
 * a station image. The package and the extractor are fetched into the work folder, checked against
 * the trusted digests and unpacked, and the fixture's setup then installs the server. FtpDownloads
 * and FirebirdRuntime share one view and one Settings object, so a test steers the run by changing
 * the digests and reads refusals from the view. What happened is judged from three traces: the FTP
 * commands the server received, the logs the fixture programs write, and the files and services in
 * the image.
 */
#include "firebird/provision_firebird.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "firebird/detection.h"
#include "firebird/firebird_names.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "support/ftp_server.h"
#include "support/host_command.h"
#include "support/recording_view.h"
#include "support/shop_fixtures.h"
#include "support/shop_tree_suite.h"
#include "support/temp_image.h"
#include "transfer/sha256.h"
#include "transfer/trusted_program.h"

namespace tillsetup {
namespace {

using testing::readFile;

// The customer database stays closed: provisioning never asks for it.
class ClosedCustomerLink final : public CustomerLink {
public:
    // Reports a closed database, so the downloads have no reason to close and reopen it; a call to
    // reopen fails the test.
    [[nodiscard]] bool isOpen() const override { return false; }
    void close() override {}
    void reopen() override { ADD_FAILURE() << "provisioning reopened the customer database"; }
};

// Holds what must outlive a single provisioning: the image, the settings and the server. Calling
// provision() twice in a test therefore acts on the same station, while each test starts with a
// new one.
class ProvisionFirebirdTest : public testing::ShopTreeSuite {
protected:
    void SetUp() override {
        server = serveShopTree({"tillsetup:917360"});
        // The server must be up before its host can be entered here.
        settings.DefaultFtpHost = server->host();
        settings.TrustedDigests = trustedProgramDigests();
        // One processor makes the installer choose SuperServer, whatever machine runs the test;
        // the setup line expected below depends on it.
        image.setStation("Processors", "1");
        // A Windows path of the station. It must go through host() before the test itself can
        // touch the folder.
        work = platform::tempFolder(image.os().folders()) + "tillsetup\\";
        std::filesystem::create_directories(image.host(work));
    }

    // Builds new downloads and a new runtime for each call, with a pause that returns at once. The
    // returned text is dropped here; the test of the leftovers checks it.
    void provision(const std::string& oldRoot = {}) {
        FtpDownloads downloads(client, view, image.os().paths(), settings, link);
        FirebirdRuntime runtime{image.os(), view, settings, [](std::chrono::milliseconds) {}};
        provisionFirebird(runtime, downloads, work, FtpLogin{}, oldRoot);
    }

    // The files asked for by the FTP command RETR, in the order of the requests since the last
    // clearCommands().
    [[nodiscard]] std::vector<std::string> retrieved() const { return server->arguments("RETR"); }

    // The fixture's programs add one line for each run, so the number of lines is the number of
    // runs.
    [[nodiscard]] std::string log(const std::string& name) const {
        return readFile(image.root() / "fixture-log" / name);
    }

    testing::TempImage image;
    Settings settings;
    std::unique_ptr<testing::FtpServer> server;
    FtpClient client;
    ClosedCustomerLink link;
    testing::RecordingView view;
    std::string work;
};

TEST_F(ProvisionFirebirdTest, FetchesUnpacksAndInstallsWithTheBuiltInAccount) {
    // Shows that the library found at the end was brought by this run.
    ASSERT_FALSE(std::filesystem::exists(image.host("C:\\Windows\\System32\\fbclient.dll")));
    provision();

    // The order counts: the package comes first, then the extractor that unpacks it.
    EXPECT_EQ(retrieved(), (std::vector<std::string>{"FireBird25.zip", "7za.exe"}));
    const std::string dir = (image.root() / "drives/c/Program Files/Firebird").string();
    // The comparison covers the whole log, so it also proves that the setup ran exactly once.
    EXPECT_EQ(log("firebird-setup.txt"),
              "setup /SP- /VERYSILENT /NORESTART /DIR=" + dir +
                  " /FORCE /COMPONENTS=ServerComponent\\SuperServerComponent, "
                  "ServerComponent,DevAdminComponent, ClientComponent /NOCPL /COPYFBCLIENT\n");
    EXPECT_EQ(readFile(image.host("C:\\Windows\\System32\\fbclient.dll")),
              readFile(testing::hostFirebirdClient()));
    EXPECT_EQ(firebirdRootFolder(image.os()), "C:\\Program Files\\Firebird\\");
    EXPECT_TRUE(guardianRunning(image.os()));
    EXPECT_EQ(log("firebird-guardian.txt"), "guardian -forever\n");
    EXPECT_TRUE(std::filesystem::exists(image.host("C:\\Program Files\\Firebird\\ibconsole.exe")));
    // The unpacked package stays in the work folder after the installation.
    EXPECT_TRUE(std::filesystem::is_regular_file(image.host(work + "firebird25\\setup.exe")));
}

TEST_F(ProvisionFirebirdTest, ASecondProvisioningFetchesNothingAndReplacesTheServer) {
    provision();
    // Forgets the first run, so that the check below speaks of the second alone.
    server->clearCommands();
    provision("C:\\Program Files\\Firebird\\");

    // Stricter than an empty list of fetched files: with both files trusted and in place, no
    // command at all reaches the server.
    EXPECT_TRUE(server->commands().empty());
    // The old root's uninstaller removed the service, so the setup ran again.
    const std::string uninstalled = log("firebird-uninstall.txt");
    EXPECT_EQ(std::count(uninstalled.begin(), uninstalled.end(), '\n'), 1);
    const std::string setups = log("firebird-setup.txt");
    // One line from each provisioning; a setup skipped because of a service still registered would
    // leave the count at 1.
    EXPECT_EQ(std::count(setups.begin(), setups.end(), '\n'), 2);
    EXPECT_TRUE(guardianRunning(image.os()));
    EXPECT_EQ(firebirdRootFolder(image.os()), "C:\\Program Files\\Firebird\\");
}

// What a cut transfer left in the work folder (the start of a file, or a same-named file that is
// not the trusted one) is fetched again before anything runs or is unpacked; only a trusted copy
// is kept.
TEST_F(ProvisionFirebirdTest, ALeftoverThatIsNotTheTrustedFileIsFetchedAgain) {
    // The served files are the reference for the leftovers and for what must be in the work folder
    // at the end.
    const std::string extractor = readFile(tree() / "zip" / "7za.exe");
    const std::string package = readFile(tree() / "firebird25" / "FireBird25.zip");
    const struct {
        const char* name;
        const char* file;
        std::string leftover;
        // Empty for the trusted copy, which is kept. The row with a file of the package's size
        // shows that an equal size is not enough to keep a leftover.
        std::vector<std::string> fetched;
    } cases[] = {
        {"half of 7za.exe", "7za.exe", extractor.substr(0, extractor.size() / 2), {"7za.exe"}},
        {"an empty 7za.exe", "7za.exe", "", {"7za.exe"}},
        {"half of the package",
         "FireBird25.zip",
         package.substr(0, package.size() / 2),
         {"FireBird25.zip"}},
        {"another file of the package's size",
         "FireBird25.zip",
         std::string(package.size(), 'x'),
         {"FireBird25.zip"}},
        {"the trusted 7za.exe", "7za.exe", extractor, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own station, but `work` stays valid because it is a Windows path and
        // not a host path.
        testing::TempImage station;
        station.setStation("Processors", "1");
        std::filesystem::create_directories(station.host(work));
        testing::writeFile(station.host(work + "7za.exe"), extractor);
        testing::writeFile(station.host(work + "FireBird25.zip"), package);
        // Overwrites one of the two good files just written, so the file under test is the only
        // one that can need a transfer.
        testing::writeFile(station.host(work + c.file), c.leftover);
        // The rows share one server, whose list would otherwise still hold the transfers of the
        // row before.
        server->clearCommands();
        testing::RecordingView seen;
        FtpDownloads downloads(client, seen, station.os().paths(), settings, link);
        FirebirdRuntime runtime{station.os(), seen, settings, [](std::chrono::milliseconds) {}};

        EXPECT_EQ(provisionFirebird(runtime, downloads, work, FtpLogin{}, ""), "");

        EXPECT_EQ(retrieved(), c.fetched);
        EXPECT_EQ(seen.messages, std::vector<std::string>{});
        // Both files must equal the served ones at the end, whether they were fetched again or
        // kept.
        EXPECT_EQ(readFile(station.host(work + "7za.exe")), extractor);
        EXPECT_EQ(readFile(station.host(work + "FireBird25.zip")), package);
        EXPECT_TRUE(std::filesystem::exists(station.host(work + "firebird25\\setup.exe")));
    }
}

// A package that cannot be unpacked still leads to the start of an installed guardian that is
// stopped: the installation runs without its package folder.
TEST_F(ProvisionFirebirdTest, AFailedExtractionStillStartsAStoppedGuardian) {
    // Installs the server and registers the guardian, which the rest of the test then stops.
    provision();
    auto services = platform::IniFile::load(image.root() / "services.ini");
    // Edits the image's list of services directly; state 1 is stopped.
    services.set(kGuardianServiceName, "State", "1");
    services.save(image.root() / "services.ini");
    ASSERT_FALSE(guardianRunning(image.os()));
    // Otherwise the setup unpacked by the first run would still be there and could hide the failed
    // extraction.
    std::filesystem::remove_all(image.host(work + "firebird25"));
    // Trusted, so that it is not fetched again, yet no archive.
    testing::writeFile(image.host(work + "FireBird25.zip"), "not an archive");
    // The digest must be taken after the file is written.
    settings.TrustedDigests.push_back(*sha256File(image.host(work + "FireBird25.zip")));
    // Removes the line of the first start, so that the one found below comes from the second run.
    std::filesystem::remove(image.root() / "fixture-log" / "firebird-guardian.txt");

    provision();
    EXPECT_TRUE(guardianRunning(image.os()));
    EXPECT_EQ(log("firebird-guardian.txt"), "guardian -forever\n");
    const std::string setups = log("firebird-setup.txt");
    // Still the one line of the first provisioning: without a package the guardian is started but
    // nothing is installed.
    EXPECT_EQ(std::count(setups.begin(), setups.end(), '\n'), 1);
}

// Each file of the provisioning that is not trusted is refused, and the technician reads which
// file, its digest and where to admit it; what depends on it does not happen.
TEST_F(ProvisionFirebirdTest, EachUntrustedFileIsRefusedWithTheReason) {
    // Host paths of the fixture's originals. Their digests are taken from the list to make the
    // matching copy on the station untrusted.
    const std::string zip = (tree() / "zip" / "7za.exe").string();
    const std::string package = (tree() / "firebird25" / "FireBird25.zip").string();
    const std::string console =
        testing::sourcePath("tests/fixtures/firebird25/package/ibconsole.exe");
    const std::string setup = testing::sourcePath("tests/fixtures/firebird25/package/setup.exe");
    // The run stops at the first refusal on its way, so each row expects a single message. With
    // nothing trusted that is the package, and the extractor, setup and console are not reported.
    const struct {
        const char* name;
        std::vector<std::string> untrusted;  // host files whose digests are left out
        const char* refused;                 // the file named, below the work folder
        bool unpacked;
        bool setupRan;
        bool consoleCopied;
    } cases[] = {
        {"nothing trusted", {zip, package, console, setup}, "FireBird25.zip", false, false, false},
        {"package", {package}, "FireBird25.zip", false, false, false},
        {"extractor", {zip}, "7za.exe", false, false, false},
        // Without the server's folder the trusted console has nowhere to go.
        {"setup program", {setup}, "firebird25\\setup.exe", true, false, false},
        {"console", {console}, "firebird25\\ibconsole.exe", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempImage station;
        station.setStation("Processors", "1");
        std::filesystem::create_directories(station.host(work));
        // Earlier rows removed digests from the shared settings, so the full list is restored
        // before this row's are taken out.
        settings.TrustedDigests = trustedProgramDigests();
        for (const std::string& file : c.untrusted) {
            std::erase(settings.TrustedDigests, *sha256File(file));
        }
        testing::RecordingView seen;
        FtpDownloads downloads(client, seen, station.os().paths(), settings, link);
        FirebirdRuntime runtime{station.os(), seen, settings, [](std::chrono::milliseconds) {}};

        provisionFirebird(runtime, downloads, work, FtpLogin{}, "");

        const std::string refused = work + c.refused;
        // The digest is computed from the station's copy, so a refused file must still lie where
        // the message says it is.
        EXPECT_EQ(seen.messages, std::vector<std::string>{untrustedFileMessage(
                                     refused, *sha256File(station.host(refused)), settings)});
        // An untrusted package or extractor leaves no unpacked folder, whereas the setup and the
        // console can be judged only after unpacking.
        EXPECT_EQ(std::filesystem::exists(station.host(work + "firebird25")), c.unpacked);
        EXPECT_EQ(std::filesystem::exists(station.root() / "fixture-log" / "firebird-setup.txt"),
                  c.setupRan);
        EXPECT_EQ(
            std::filesystem::exists(station.host("C:\\Program Files\\Firebird\\ibconsole.exe")),
            c.consoleCopied);
    }
}

TEST_F(ProvisionFirebirdTest, AnUntrustedSetupIsNotRun) {
    // Drops whichever digest trustedProgramDigests() lists last, so this test depends on the order
    // of that list.
    settings.TrustedDigests.pop_back();
    provision();
    EXPECT_FALSE(std::filesystem::exists(image.root() / "fixture-log" / "firebird-setup.txt"));
    // The client library reaches the system folder through the setup, so its absence is a second
    // sign that the setup did not run.
    EXPECT_FALSE(std::filesystem::exists(image.host("C:\\Windows\\System32\\fbclient.dll")));
    EXPECT_EQ(firebirdRootFolder(image.os()), "");
}

}  // namespace
}  // namespace tillsetup

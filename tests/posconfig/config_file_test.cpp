#include "posconfig/config_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "posconfig/default_config.h"
#include "posconfig/installation_keys.h"
#include "posconfig/station_config.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempImage;
using testing::writeFile;

const std::string kFixtures = std::string(TILLSETUP_SOURCE_DIR) + "/tests/fixtures/posconfig/";
const std::string kConfigFolder = "C:\\Tillora\\";
const std::string kConfigFile = "C:\\Tillora\\TILLORA.pos";

StationRecord shopStation() {
    StationRecord station;
    station.PPA_POSPATH = kConfigFolder;
    station.PPA_POSPATH2 = "C:\\Tillora\\Data";
    station.PPA_POSDB = "TILLORA.FDB";
    station.cus_base_pos = "shopsrv:D:\\Orvalis\\SERVER.FDB";
    station.ppo_port = "COM2";
    station.prt_name = "TM-T88 EPSON";
    station.cp_conv_client = "1";
    station.CP_GENTEXT = "  Generic / Text Only  ";
    station.cp_lng_code = "NL";
    station.CP_PRINT_ALW = 0;
    station.CP_LOG_TICKET = 1;
    station.CP_LOG_SIMPLE = 0;
    station.CC_FIDELITYCARD = 2;
    station.CP_FACT_ACTIF = 1;
    station.CP_NOM_SERVER_ALIAS = "SRVPOS";
    station.CP_BASE_CENTRALE = "central.example:D:\\Data\\CENTRAL.FDB";
    station.CP_FACT_CENTRALE = 1;
    return station;
}

// Every write of one installation, in its order: step 8 (defaults, station), step 9 (the two
// database locations on each of two connections, then the station number), step 10 (the
// database locations again, the closure number).
void installationWrites(PosConfigFile& config, const StationRecord& station) {
    ASSERT_TRUE(writeDefaultConfig(config));
    ASSERT_TRUE(writeStationConfig(station, config));
    for (int connection = 0; connection < 2; ++connection) {
        writeLocalDatabase(config, station);
        writeShopDatabase(config, station);
    }
    writeStationNumber(config, 3);
    writeLocalDatabase(config, station);
    writeShopDatabase(config, station);
    ASSERT_TRUE(writeClosureNumbers(config, 42));
}

// The lines of the section whose header line is exactly `header`, header included.
std::string sectionOf(const std::string& bytes, const std::string& header) {
    const auto start = bytes.find(header + "\r\n");
    if (start == std::string::npos) {
        return "<no " + header + ">";
    }
    const auto next = bytes.find("\n[", start);
    return bytes.substr(start, next == std::string::npos ? std::string::npos : next + 1 - start);
}

TEST(PosConfigFile, AnInstallationGivesExactlyTheExpectedFile) {
    TempImage image;
    writeFile(image.host(kConfigFile), readFile(kFixtures + "foreign.pos"));
    PosConfigFile config(image.os().profile(), kConfigFolder);
    installationWrites(config, shopStation());
    EXPECT_EQ(readFile(image.host(kConfigFile)), readFile(kFixtures + "installed.pos"));
}

TEST(PosConfigFile, RunningItAgainGivesTheSameOrvalisSectionsWhateverTheyHeld) {
    const StationRecord station = shopStation();
    TempImage image;  // installed before, and later given second copies of both sections
    writeFile(image.host(kConfigFile),
              readFile(kFixtures + "installed.pos") +
                  "[orvalis\\caisse]\r\nJunk=1\r\n[ORVALIS]\r\nPoste=99\r\n");
    PosConfigFile config(image.os().profile(), kConfigFolder);
    installationWrites(config, station);

    TempImage fresh;  // no file before the installation
    fs::create_directories(fresh.host("C:\\Tillora"));
    PosConfigFile freshConfig(fresh.os().profile(), kConfigFolder);
    installationWrites(freshConfig, station);

    const std::string expected = readFile(kFixtures + "installed.pos");
    for (const char* header : {"[Orvalis\\Caisse]", "[Orvalis]"}) {
        EXPECT_EQ(sectionOf(readFile(image.host(kConfigFile)), header),
                  sectionOf(expected, header));
        EXPECT_EQ(sectionOf(readFile(fresh.host(kConfigFile)), header),
                  sectionOf(expected, header));
    }
}

TEST(PosConfigFile, FolderWithoutFinalBackslashRunsIntoTheNames) {
    TempImage image;
    fs::create_directories(image.host("C:\\Tillora"));
    PosConfigFile config(image.os().profile(), "C:\\Tillora");
    EXPECT_EQ(config.fileName(), "C:\\TilloraTILLORA.pos");
    ASSERT_TRUE(writeDefaultConfig(config));
    const std::string bytes = readFile(image.host("C:\\TilloraTILLORA.pos"));
    for (const char* line :
         {"ChequeFile=C:\\TilloraPAYCHK.TXT\r\n", "AvoirFile=C:\\TilloraCREDIT.TXT\r\n",
          "StartFile=C:\\TilloraOPENING.TXT\r\n", "CloseTicketFile=C:\\TilloraRECEIPT.TXT\r\n"}) {
        EXPECT_NE(bytes.find(line), std::string::npos) << line;
    }
}

TEST(PosConfigFile, ValueForms) {
    EXPECT_EQ(boolText(true), "1");
    EXPECT_EQ(boolText(false), "0");
    EXPECT_EQ(intText(-12), "-12");
    EXPECT_EQ(intText(100000), "100000");
    EXPECT_EQ(realText(1.0), "1");
    EXPECT_EQ(realText(0.1), "0.1");
}

// Runs `body` in a child process; as root the child drops to "nobody" first, so that folder
// permissions apply to it as they do to a technician's account. Returns the child's exit code.
int runUnprivileged(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(99);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// How writeDefaultConfig ended: 0 error reached the caller, 1 true, 2 false.
int writeDefaults(platform::Platform& os, const std::string& folder) {
    PosConfigFile config(os.profile(), folder);
    try {
        return writeDefaultConfig(config) ? 1 : 2;
    } catch (const platform::ProfileError&) {
        return 0;
    }
}

TEST(PosConfigFile, UnwritableFolderFailsAndKeepsTheFile) {
    TempImage image;
    const std::string before = readFile(kFixtures + "foreign.pos");
    writeFile(image.host(kConfigFile), before);
    fs::permissions(image.root(), fs::perms(0755));
    fs::permissions(image.host("C:\\Tillora"), fs::perms(0555));
    const fs::path root = image.root();
    const int outcome = runUnprivileged([&] {
        auto os = platform::openStationImage(root);
        if (readFile(os->paths().toHost(kConfigFile)).empty()) {
            return 98;  // the file must be readable: only the folder may stop the write
        }
        return writeDefaults(*os, kConfigFolder);
    });
    fs::permissions(image.host("C:\\Tillora"), fs::perms(0755));
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(readFile(image.host(kConfigFile)), before);
    EXPECT_EQ(
        std::distance(fs::directory_iterator(image.host("C:\\Tillora")), fs::directory_iterator()),
        1);
}

TEST(PosConfigFile, MissingFolderOrAFileInItsPlaceFails) {
    TempImage image;
    writeFile(image.host("C:\\Blocked"), "a file");
    EXPECT_EQ(writeDefaults(image.os(), "C:\\Missing\\"), 0);
    EXPECT_EQ(writeDefaults(image.os(), "C:\\Blocked\\"), 0);
    EXPECT_EQ(writeDefaults(image.os(), ""), 0);
    EXPECT_FALSE(fs::exists(image.host("C:\\Missing")));
    EXPECT_EQ(readFile(image.host("C:\\Blocked")), "a file");
}

TEST(PosConfigFile, ReadOnlyFileFailsEveryWriteAndStaysAsItWas) {
    TempImage image;
    const std::string before = readFile(kFixtures + "foreign.pos");
    writeFile(image.host(kConfigFile), before);
    fs::permissions(image.host(kConfigFile), fs::perms(0444));
    PosConfigFile config(image.os().profile(), kConfigFolder);
    const StationRecord station = shopStation();
    EXPECT_THROW(writeDefaultConfig(config), platform::ProfileError);
    EXPECT_FALSE(writeStationConfig(station, config));
    EXPECT_FALSE(writeClosureNumbers(config, 5));
    EXPECT_THROW(writeStationNumber(config, 3), platform::ProfileError);
    EXPECT_THROW(writeLocalDatabase(config, station), platform::ProfileError);
    EXPECT_EQ(readFile(image.host(kConfigFile)), before);
}

// A key that cannot be written ends the writes; those before it stay.
TEST(PosConfigFile, KeysBeforeAFailedOneStay) {
    TempImage image;
    StationRecord station = shopStation();
    station.CP_NOM_SERVER_ALIAS = "SRV\r\n[Evil]\r\nx=1";
    PosConfigFile config(image.os().profile(), kConfigFolder);
    fs::create_directories(image.host("C:\\Tillora"));
    EXPECT_FALSE(writeStationConfig(station, config));
    const std::string bytes = readFile(image.host(kConfigFile));
    EXPECT_NE(bytes.find("FACTEXE=Billdesk.exe\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("NomServerAlias"), std::string::npos);
    EXPECT_EQ(bytes.find("AliasCentrale"), std::string::npos);
    EXPECT_EQ(bytes.find("[Evil]"), std::string::npos);

    // A folder text with a line break: the defaults are refused before the file is touched.
    const std::string folder = "C:\\Till\nora\\";
    fs::create_directories(image.host(folder));
    PosConfigFile broken(image.os().profile(), folder);
    EXPECT_FALSE(writeDefaultConfig(broken));
    EXPECT_FALSE(fs::exists(image.host(broken.fileName())));
}

// A disk that fills up half-way through the defaults: the file stays whole (its Orvalis
// sections not erased, no half of the defaults) and the error names the file and the reason.
TEST(PosConfigFile, AFullDiskLeavesTheFileAsItWasAndSaysWhy) {
    TempImage image;
    const std::string before = readFile(kFixtures + "foreign.pos");
    writeFile(image.host(kConfigFile), before);
    PosConfigFile config(image.os().profile(), kConfigFolder);
    // The process may write files up to a little more than the old one: a full disk to it.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = before.size() + 64;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::string message;
    try {
        writeDefaultConfig(config);
    } catch (const platform::ProfileError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(readFile(image.host(kConfigFile)), before);
    EXPECT_NE(message.find(kConfigFile), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
}

}  // namespace
}  // namespace tillsetup

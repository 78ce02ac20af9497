// Opening and closing the local and shop databases, the server's date and the file migration.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "pos_world.h"
#include "posdb/database_location.h"

namespace tillsetup::testing {
namespace {

namespace fs = std::filesystem;

// Nothing listens on port 1 of this machine.
const std::string kNoServer = "127.0.0.1/1:/nowhere/base.fdb";

// The host ends at the first colon, so the colon after a drive letter stays in the path:
// "srv1:d:\data\pos.fdb" gives "srv1" and "d:\data\pos.fdb". A port written after a slash stays
// with the host, and blanks around either part are dropped. Text without a colon serves as both
// host and path.
TEST(DatabaseLocation, SplitsAtTheFirstColon) {
    const struct {
        const char* text;
        const char* host;
        const char* path;
    } cases[] = {{"srv1:d:\\data\\pos.fdb", "srv1", "d:\\data\\pos.fdb"},
                 {" localhost/3051 : C:\\A\\B.FDB ", "localhost/3051", "C:\\A\\B.FDB"},
                 {"ALIAS", "ALIAS", "ALIAS"}};
    for (const auto& c : cases) {
        const auto location = splitLocation(c.text);
        EXPECT_EQ(location.host, c.host) << c.text;
        EXPECT_EQ(location.path, c.path) << c.text;
    }
}

// Whether a path is translated depends on the host, compared without regard to case or port. Local
// drive paths are mapped into the station image; the server text itself is passed on unchanged.
TEST(DatabaseLocation, PathsOnThisMachineAreTheStationsPaths) {
    TempImage image;
    const auto& paths = image.os().paths();
    const auto local = connectParams("LocalHost/3050:C:\\Tillora\\Data\\TILLORA.FDB", "pw", paths);
    EXPECT_EQ(local.server, "LocalHost/3050");
    EXPECT_EQ(local.database, image.host("C:\\Tillora\\Data\\TILLORA.FDB").string());
    EXPECT_EQ(local.password, "pw");
    EXPECT_EQ(local.user, "SYSDBA");
    EXPECT_EQ(local.charset, "WIN1252");
    // No drive letter, so nothing is mapped into the image; only the backslash is turned into a
    // slash.
    EXPECT_EQ(connectParams("127.0.0.1:/srv/pos\\base.fdb", "pw", paths).database,
              "/srv/pos/base.fdb");
    // Another machine's paths and aliases reach its server as written.
    EXPECT_EQ(connectParams("shop1:D:\\DATA\\SHOP.FDB", "pw", paths).database,
              "D:\\DATA\\SHOP.FDB");
    // An alias has no folder part, so it stays as written even on the local host.
    EXPECT_EQ(connectParams("localhost:SHOPALIAS", "pw", paths).database, "SHOPALIAS");
}

// TILLORA25.FDB is renamed only if the location names TILLORA.FDB on plain "localhost", in any
// case, and no such file exists yet. Unlike connectParams above, a port is enough to prevent it.
// The new name is in upper case even when the location is in lower case.
TEST(DatabaseLocation, TheOlderFileNameIsMigrated) {
    const struct {
        const char* location;
        std::vector<const char*> files;  // in C:\Tillora\Data before
        std::vector<const char*> after;
    } cases[] = {
        {"localhost:C:\\Tillora\\Data\\TILLORA.FDB", {"TILLORA25.FDB"}, {"TILLORA.FDB"}},
        {"LOCALHOST:c:\\tillora\\data\\tillora.fdb", {"tillora25.fdb"}, {"TILLORA.FDB"}},
        {"localhost:C:\\Tillora\\Data\\TILLORA.FDB",
         {"TILLORA25.FDB", "TILLORA.FDB"},
         {"TILLORA.FDB", "TILLORA25.FDB"}},
        {"localhost:C:\\Tillora\\Data\\POS.FDB", {"TILLORA25.FDB"}, {"TILLORA25.FDB"}},
        // Another host keeps its prefix in the path: there is no such file to move.
        {"shop1:C:\\Tillora\\Data\\TILLORA.FDB", {"TILLORA25.FDB"}, {"TILLORA25.FDB"}},
        {"localhost/3050:C:\\Tillora\\Data\\TILLORA.FDB", {"TILLORA25.FDB"}, {"TILLORA25.FDB"}},
        {"localhost:\\\\server\\share\\TILLORA.FDB", {}, {}},
    };
    for (const auto& c : cases) {
        TempImage image;
        const auto folder = image.host("C:\\Tillora\\Data");
        // Created for the cases without files as well, since directory_iterator throws on a
        // missing folder.
        fs::create_directories(folder);
        for (const char* file : c.files) {
            // Each file contains its own name, so a file that was moved over another can be
            // recognised by its content.
            writeFile(folder / file, file);
        }
        migrateLocalDatabaseFile(c.location, image.os().paths());
        std::vector<std::string> after;
        for (const auto& entry : fs::directory_iterator(folder)) {
            after.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified. Sorted, "TILLORA.FDB" comes before "TILLORA25.FDB"
        // because the dot sorts before the digit, and the expected lists follow that order.
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, std::vector<std::string>(c.after.begin(), c.after.end())) << c.location;
        if (c.files.size() == 2) {
            EXPECT_EQ(readFile(folder / "TILLORA.FDB"), "TILLORA.FDB") << "not replaced";
        }
    }
}

class Connections : public ::testing::Test {
protected:
    PosWorld world{PosWorld::Shop::Empty};
    // Refers to the connections held by world.databases, so it must be declared after world.
    PosConnections& c = world.databases->connections();
};

TEST_F(Connections, OpensBothAndWritesTheirKeys) {
    EXPECT_TRUE(world.databases->connectDatabases(world.config, world.retryRecorder()));
    EXPECT_TRUE(c.localConnection.connected());
    EXPECT_TRUE(c.shopConnection.connected());
    EXPECT_TRUE(world.retries.empty());
    // The stored value is the folder and the file name joined by a slash, as the folder here has
    // no separator at its end.
    EXPECT_EQ(world.configValue("Orvalis\\Caisse", "dbf"),
              world.station.PPA_POSPATH2 + "/" + world.station.PPA_POSDB);
    EXPECT_EQ(world.configValue("Orvalis", "dbf"), world.station.cus_base_pos);

    world.databases->closeDatabases();
    EXPECT_FALSE(c.localConnection.connected());
    EXPECT_FALSE(c.shopConnection.connected());
    // Opening again works the same.
    EXPECT_TRUE(world.databases->connectDatabases(world.config));
}

// Leaving out the retry callback makes the call a silent probe.
TEST_F(Connections, ASilentProbeShowsNothingAndWritesNothing) {
    world.station.PPA_POSPATH2 = "127.0.0.1/1:/nowhere";
    EXPECT_FALSE(world.databases->connectDatabases(world.config));
    // The local database is opened first; when that fails, the shop is not opened either.
    EXPECT_FALSE(c.shopConnection.connected());
    EXPECT_EQ(world.configValue("Orvalis\\Caisse", "dbf"), "<none>");
}

TEST_F(Connections, ThreeAttemptsWithTwoPausesBetween) {
    world.station.PPA_POSPATH2 = "127.0.0.1/1:/nowhere";
    EXPECT_FALSE(world.databases->connectDatabases(world.config, world.retryRecorder()));
    // Two entries for three attempts: a message comes between attempts, not after the last one.
    // The first blames the service, the second the connection.
    EXPECT_EQ(world.retries,
              (std::vector<LocalRetry>{LocalRetry::ServiceNotStarted, LocalRetry::CannotConnect}));
    EXPECT_FALSE(c.shopConnection.connected());
    EXPECT_EQ(world.configValue("Orvalis\\Caisse", "dbf"), "<none>");
}

// Since the server answers, ServiceNotStarted is left out and the only message is CannotConnect.
// The callback creates the database during that message, and the following attempt finds it.
TEST_F(Connections, AServerThatAnswersIsNotCalledStoppedAndTheLastAttemptCanSucceed) {
    // The server runs but lacks the database; it appears while the message is open, as when the
    // technician puts it back then.
    const auto file =
        world.local.file().parent_path() / ("posdb-later-" + std::to_string(::getpid()) + ".fdb");
    world.station.PPA_POSDB = file.filename().string();
    // Lives outside the callback so that the test can drop the database at the end.
    db::Connection created(world.library);
    world.onRetry = [&] {
        // Guards against creating the file a second time should the callback run again.
        if (!created.connected()) {
            auto params = world.local.params();
            params.database = file.string();
            created.createDatabase(params);
        }
    };
    EXPECT_TRUE(world.databases->connectDatabases(world.config, world.retryRecorder()));
    EXPECT_EQ(world.retries, std::vector<LocalRetry>{LocalRetry::CannotConnect});
    EXPECT_TRUE(c.localConnection.connected());
    EXPECT_TRUE(c.shopConnection.connected());
    EXPECT_EQ(world.configValue("Orvalis\\Caisse", "dbf"),
              world.station.PPA_POSPATH2 + "/" + world.station.PPA_POSDB);
    EXPECT_EQ(world.configValue("Orvalis", "dbf"), world.station.cus_base_pos);
    // The station's own connection has to go first, as the server refuses to drop a database that
    // others still use.
    world.databases->closeDatabases();
    created.dropDatabase();
}

// Retries concern the local database only, so an unreachable shop is reported by the result alone.
// The local key is already written by then, the shop's is not.
TEST_F(Connections, AServerThatCannotBeOpenedLeavesTheLocalDatabaseOpen) {
    world.station.cus_base_pos = kNoServer;
    EXPECT_FALSE(world.databases->connectDatabases(world.config, world.retryRecorder()));
    EXPECT_TRUE(world.retries.empty());
    EXPECT_TRUE(c.localConnection.connected());
    EXPECT_FALSE(c.shopConnection.connected());
    EXPECT_NE(world.configValue("Orvalis\\Caisse", "dbf"), "<none>");
    EXPECT_EQ(world.configValue("Orvalis", "dbf"), "<none>");
}

TEST_F(Connections, TheLocalDatabaseLivesInTheStationImage) {
    // The server runs as another user: it must reach the image's folder.
    fs::permissions(world.image.root(), fs::perms::others_exec | fs::perms::others_read,
                    fs::perm_options::add);
    const auto folder = world.image.host("C:\\Tillora\\Data");
    fs::create_directories(folder);
    // Opens each folder from Data up to the image root, because the server needs access to the
    // whole chain, not just the last folder.
    for (fs::path p = folder; p != world.image.root(); p = p.parent_path()) {
        fs::permissions(p, fs::perms::all);
    }
    {
        // Creates the database and disconnects, so that the connection under test is the one that
        // opens it.
        db::Connection creator(world.library);
        auto params = world.local.params();
        params.database = (folder / "TILLORA.FDB").string();
        creator.createDatabase(params);
        creator.disconnect();
    }
    // Written in another case than the folder and file on disk, to show that the path is matched
    // without regard to case.
    world.station.PPA_POSPATH2 = world.server.host + ":c:\\TILLORA\\DATA\\";
    world.station.PPA_POSDB = "tillora.fdb";
    EXPECT_TRUE(world.databases->connectDatabases(world.config, world.retryRecorder()));
    // The configuration keeps the path as typed, and no slash is added because the folder already
    // ends in a backslash.
    EXPECT_EQ(world.configValue("Orvalis\\Caisse", "dbf"),
              world.server.host + ":c:\\TILLORA\\DATA\\tillora.fdb");
    // Dropping through the station's connection removes the file, which proves that the image's
    // file was the one opened.
    c.localConnection.dropDatabase();
    EXPECT_FALSE(fs::exists(folder / "TILLORA.FDB"));
}

TEST_F(Connections, TheMigrationHappensBeforeTheFirstAttempt) {
    const auto folder = world.image.host("C:\\Tillora\\Data");
    fs::create_directories(folder);
    // The content is no database, so the connection fails; the rename must have happened all the
    // same.
    writeFile(folder / "Tillora25.fdb", "old");
    world.station.PPA_POSPATH2 = "localhost:C:\\Tillora\\Data";
    world.station.PPA_POSDB = "Tillora.fdb";
    world.station.cus_base_pos = kNoServer;
    EXPECT_FALSE(world.databases->connectDatabases(world.config));
    EXPECT_TRUE(fs::exists(folder / "TILLORA.FDB"));
    EXPECT_FALSE(fs::exists(folder / "Tillora25.fdb"));
}

TEST_F(Connections, TheServersDate) {
    world.connect();
    const auto date = world.databases->shopDate();
    const auto now = db::DateTime::now();
    // Only year and month are compared, which leaves out the day and the time of the server's
    // answer.
    EXPECT_EQ(date.year, now.year);
    EXPECT_EQ(date.month, now.month);
    // The transaction used for the procedure must be finished whether the call succeeds or, as
    // below, fails.
    EXPECT_FALSE(c.shopProcedureTransaction.active());

    // Without the procedure the date falls back to the station's own. The databases are reopened
    // so that the call meets the shop as it now is.
    world.shopExecute({"drop procedure SELECTDATE"});
    world.databases->closeDatabases();
    world.connect();
    EXPECT_EQ(world.databases->shopDate(), db::DateTime::today());
    EXPECT_FALSE(c.shopProcedureTransaction.active());

    world.databases->closeDatabases();
    // The same fallback applies with no connection at all, so callers get a date in either case.
    EXPECT_EQ(world.databases->shopDate(), db::DateTime::today());
}

}  // namespace
}  // namespace tillsetup::testing

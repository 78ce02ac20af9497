#include <gtest/gtest.h>

#include <string>

#include "db/connection.h"
#include "db/error.h"
#include "support/firebird_server.h"

namespace tillsetup::db {
namespace {

using testing::FirebirdServer;
using testing::placeFbclient;
using testing::ScratchDatabase;
using testing::TempImage;

TEST(ClientLibrary, MissingOnTheStationIsAnErrorNamingFbclientAndIsRetriedLater) {
    const auto server = FirebirdServer::fromEnvironment();
    TempImage image;
    auto library = ClientLibrary::forStation(image.os().paths());
    Connection connection(library);
    ConnectParams params{.server = server.host, .database = "/nowhere.fdb", .password = "x"};

    try {
        connection.connect(params);
        FAIL() << "connected without a client library";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("fbclient.dll"), std::string::npos) << e.what();
        EXPECT_EQ(e.gdsCode(), 0);
    }
    EXPECT_FALSE(library.loaded());

    // The host's library is not used as a fallback: only the image's System32 counts.
    placeFbclient(image, server.clientLibrary);
    ScratchDatabase database(library);
    EXPECT_TRUE(library.loaded());
    connection.connect(database.params());
    EXPECT_TRUE(connection.connected());
}

TEST(ClientLibrary, AStationImageWithFbclientConnects) {
    testing::FirebirdImage image;
    auto library = image.library();
    ScratchDatabase database(library);
    Connection connection(library);
    connection.connect(database.params());
    EXPECT_TRUE(connection.connected());
}

TEST(ClientLibrary, AFileThatIsNoLibraryIsAnErrorNamingIt) {
    TempImage image;
    testing::writeFile(image.host("C:\\Windows\\System32\\fbclient.dll"), "not a library");
    auto library = ClientLibrary::forStation(image.os().paths());
    try {
        library.load();
        FAIL() << "loaded a text file";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("fbclient.dll"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tillsetup::db

/*
 * Checks how the Firebird client library is taken from a station image, and which errors come up
 * when it is missing, unusable or too old. A ClientLibrary made from the image's paths loads on
 * demand, either through load() or when a connection first needs it. A failed load throws Error
 * and leaves the object unloaded, so the same object can be used again once the file is in place.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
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
    // The missing library stops the attempt before the host or the database path matters. The code
    // of 0 expected below tells this error from one reported by Firebird.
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
    // The scratch database is created through the same library object that failed above, and that
    // is what loads it now. The failed connection is then used again too, so neither object may
    // remember the earlier failure.
    ScratchDatabase database(library);
    EXPECT_TRUE(library.loaded());
    connection.connect(database.params());
    EXPECT_TRUE(connection.connected());
}

TEST(ClientLibrary, AStationImageWithFbclientConnects) {
    testing::FirebirdImage image;
    // Locals are destroyed in reverse order: the connection goes first, then the database, then
    // the library and the image whose file it was loaded from. Keep the declarations in this
    // order.
    auto library = image.library();
    ScratchDatabase database(library);
    Connection connection(library);
    connection.connect(database.params());
    EXPECT_TRUE(connection.connected());
}

TEST(ClientLibrary, AFileThatIsNoLibraryIsAnErrorNamingIt) {
    TempImage image;
    // The file is where the search expects it, so finding it succeeds and only the loading can
    // fail.
    testing::writeFile(image.host("C:\\Windows\\System32\\fbclient.dll"), "not a library");
    auto library = ClientLibrary::forStation(image.os().paths());
    try {
        library.load();
        FAIL() << "loaded a text file";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("fbclient.dll"), std::string::npos) << e.what();
    }
}

// A Firebird 2.5 client loads but lacks the OO API's entry point: the error says it is too old
// and what to do, instead of failing later. The C library stands for it.
TEST(ClientLibrary, ALibraryWithoutTheMasterInterfaceIsNamedTooOld) {
    Dl_info info{};
    // dladdr returns nonzero on success and sets dli_fname to the path of the loaded object that
    // holds printf. This gives a genuine shared library on any host without shipping one for the
    // test.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::printf), &info), 0);
    TempImage image;
    placeFbclient(image, info.dli_fname);
    auto library = ClientLibrary::forStation(image.os().paths());
    try {
        library.load();
        FAIL() << "loaded a library without fb_get_master_interface";
    } catch (const Error& e) {
        const std::string text = e.what();
        // Each fragment is looked for separately, so the wording between them may change, but the
        // file, the cause and the remedy must all stay in the message.
        for (const char* part : {"fbclient.dll", "too old", "Firebird 3", "beside the program"}) {
            EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
        }
    }
    EXPECT_FALSE(library.loaded());
}

}  // namespace
}  // namespace tillsetup::db

/*
 * Sorts a failed connection into one of four kinds and checks which of them call for installing
 * Firebird. The decision needs the exception, the state of the client library and the host that
 * was tried.
 */
#include "provisioning/firebird_failure.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "db/error.h"
#include "support/firebird_server.h"

namespace tillsetup {
namespace {

TEST(FirebirdFailure, OnlyAMissingClientOrASilentLocalServerNeedsFirebird) {
    const auto server = testing::FirebirdServer::fromEnvironment();
    auto loaded = server.library();
    loaded.load();
    auto missing = db::ClientLibrary::atPath(server.dataDir / "no-fbclient.so");
    const db::Error network("Unable to complete network request", 335544721);  // isc_network_error
    const db::Error login("Your user name and password are not defined", 335544472);  // isc_login
    const std::runtime_error other("not a database error");
    const struct {
        const char* what;
        // Held by reference so the exception keeps its real type; a copy as std::exception would
        // lose the database error code.
        const std::exception& failure;
        db::ClientLibrary& library;
        const char* host;
        FirebirdFailure expected;
        bool installs;
    } cases[] = {
        {"no client", network, missing, "central", FirebirdFailure::ClientMissing, true},
        {"silent here", network, loaded, "127.0.0.1/1", FirebirdFailure::LocalServerSilent, true},
        {"silent elsewhere", network, loaded, "central", FirebirdFailure::ServerUnreachable, false},
        {"login here", login, loaded, "localhost", FirebirdFailure::Refused, false},
        {"login elsewhere", login, loaded, "central", FirebirdFailure::Refused, false},
        {"anything else", other, loaded, "localhost", FirebirdFailure::Refused, false},
    };
    for (const auto& c : cases) {
        const FirebirdFailure failure = classifyFirebirdFailure(c.failure, c.library, c.host);
        EXPECT_EQ(failure, c.expected) << c.what;
        EXPECT_EQ(firebirdNeedsInstalling(failure), c.installs) << c.what;
    }
}

}  // namespace
}  // namespace tillsetup

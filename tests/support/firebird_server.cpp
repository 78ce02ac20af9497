/*
 * Creates and drops throwaway databases on the Firebird server named by the environment, and links
 * the client library into station images. A ScratchDatabase reads the settings, picks a file name,
 * then creates the database through its own connection; params() gives later connects the same
 * server, file and login. Both it and FirebirdImage start from fromEnvironment(), so a missing
 * setting stops either from being built.
 */
#include "support/firebird_server.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace tillsetup::testing {
namespace {

// An empty value counts as unset, so a variable exported blank fails here too.
std::string required(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        throw std::runtime_error(
            std::string(name) +
            " is not set: the Firebird test server is not running. Start it with "
            "'scripts/services.d/firebird.sh start' and export .run/env.d/firebird.env "
            "(scripts/test does both).");
    }
    return value;
}

// Process id, clock ticks and a random number keep names apart between parallel test processes and
// within one, as in "test-4120-98123456-77.fdb".
std::filesystem::path uniqueFile(const std::filesystem::path& dir, const std::string& prefix) {
    std::random_device random;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return dir / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
                  std::to_string(random()) + ".fdb");
}

}  // namespace

FirebirdServer FirebirdServer::fromEnvironment() {
    FirebirdServer server;
    server.host = required("TILLSETUP_FB_HOST");
    server.password = required("TILLSETUP_FB_PASSWORD");
    server.dataDir = required("TILLSETUP_FB_DATA_DIR");
    server.clientLibrary = required("TILLSETUP_FB_CLIENT");
    return server;
}

// Members initialise in declaration order, which file_ needs: it reads server_.dataDir.
ScratchDatabase::ScratchDatabase(db::ClientLibrary& library, const std::string& prefix)
    : server_(FirebirdServer::fromEnvironment()),
      file_(uniqueFile(server_.dataDir, prefix)),
      connection_(library) {
    connection_.createDatabase(params());
}

ScratchDatabase::~ScratchDatabase() {
    try {
        // A test may have closed the connection, and the drop needs an attached one.
        if (!connection_.connected()) {
            connection_.connect(params());
        }
        connection_.dropDatabase();
    } catch (const std::exception&) {
        // Left for the data folder's clean-up; the test's own result stands.
        std::error_code ignored;
        // The error_code overload does not throw, and an exception must not leave a destructor.
        std::filesystem::remove(file_, ignored);
    }
}

std::string ScratchDatabase::location() const {
    return server_.host + ":" + file_.string();
}

db::ConnectParams ScratchDatabase::params() const {
    db::ConnectParams params;
    params.server = server_.host;
    params.database = file_.string();
    params.user = "SYSDBA";
    params.password = server_.password;
    return params;
}

void ScratchDatabase::execute(const std::vector<std::string>& statements) {
    if (!connection_.connected()) {
        connection_.connect(params());
    }
    for (const auto& sql : statements) {
        connection_.executeImmediate(sql);
    }
}

void placeFbclient(TempImage& image, const std::filesystem::path& library) {
    const auto target = image.host("C:\\Windows\\System32\\fbclient.dll");
    std::error_code ignored;
    // The old entry goes first because create_symlink fails on an existing name. Only the link is
    // removed, not the library it points to.
    std::filesystem::remove(target, ignored);
    if (!library.empty()) {
        std::filesystem::create_directories(target.parent_path());
        // canonical() gives an absolute path, so the link works from its own folder, and throws
        // when the library does not exist.
        std::filesystem::create_symlink(std::filesystem::canonical(library), target);
    }
}

FirebirdImage::FirebirdImage() {
    placeFbclient(*this, FirebirdServer::fromEnvironment().clientLibrary);
}

}  // namespace tillsetup::testing

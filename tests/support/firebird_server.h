#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "db/client_library.h"
#include "db/connection.h"
#include "support/temp_image.h"

namespace tillsetup::testing {

// The Firebird test server that scripts/services.d/firebird.sh started (TILLSETUP_FB_*).
struct FirebirdServer {
    std::string host;                     // "127.0.0.1/PORT"
    std::string password;                 // SYSDBA's
    std::filesystem::path dataDir;        // where throwaway databases go (writable by the server)
    std::filesystem::path clientLibrary;  // the host's libfbclient

    // Read from the environment. Throws with a clear message when the server is not set up,
    // so that a test needing it fails instead of being skipped.
    [[nodiscard]] static FirebirdServer fromEnvironment();
    // The host client library, loaded from its host path.
    [[nodiscard]] db::ClientLibrary library() const {
        return db::ClientLibrary::atPath(clientLibrary);
    }
};

// A throwaway database on the test server: created empty (character set WIN1252, dialect 3)
// by the constructor, dropped by the destructor.
class ScratchDatabase {
public:
    explicit ScratchDatabase(db::ClientLibrary& library, const std::string& prefix = "test");
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    [[nodiscard]] const FirebirdServer& server() const { return server_; }
    // The database file on the server's machine.
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    // As the program writes a database location: host, ":", path ("127.0.0.1/PORT:/...").
    [[nodiscard]] std::string location() const;
    // SYSDBA on this database.
    [[nodiscard]] db::ConnectParams params() const;
    // A connection opened on it (by the creation); runs the fixture's statements.
    [[nodiscard]] db::Connection& connection() { return connection_; }
    // Runs each statement in its own committed transaction.
    void execute(const std::vector<std::string>& statements);

private:
    FirebirdServer server_;
    std::filesystem::path file_;
    db::Connection connection_;
};

// A station image whose C:\Windows\System32\fbclient.dll is the host's client library (a
// link, so that every image loads the one library of the process).
class FirebirdImage : public TempImage {
public:
    FirebirdImage();
    // A client for the image's fbclient.dll, as the program loads it.
    [[nodiscard]] db::ClientLibrary library() {
        return db::ClientLibrary::forStation(os().paths());
    }
};

// Places (or, with an empty path, removes) the image's fbclient.dll.
void placeFbclient(TempImage& image, const std::filesystem::path& library);

}  // namespace tillsetup::testing

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "db/client_library.h"
#include "db/row.h"
#include "fixtures/posdb/shop_fixture.h"
#include "posconfig/config_file.h"
#include "posdb/fill_driver.h"
#include "posdb/pos_databases.h"
#include "provisioning/records.h"
#include "support/firebird_server.h"
#include "support/read_rows.h"
#include "support/recording_view.h"
#include "support/tcp_relay.h"
#include "support/temp_image.h"

namespace tillsetup::testing {

// A shop server database and an empty local POS database on the test server, a station image
// with the POS configuration file, a station record naming both databases, and the
// components of the program on them.
class PosWorld {
public:
    enum class Shop { Empty, Small };
    explicit PosWorld(Shop shop = Shop::Small);
    ~PosWorld();

    // Opens both connections as connectDatabases would, without its dialogs and keys.
    void connect();

    // Rows of a statement on the local or the shop database, read in a transaction of its own
    // (so only committed rows are seen).
    std::vector<db::Row> localRows(const std::string& sql);
    std::vector<db::Row> shopRows(const std::string& sql);
    long long localCount(const std::string& table);
    void shopExecute(const std::vector<std::string>& statements);
    void localExecute(const std::vector<std::string>& statements);

    // The next commit on the local database fails (once), as a commit the server refuses,
    // whichever connection makes it. Reopens the program's local connection.
    void refuseNextLocalCommit();

    // The value of a key of the POS configuration file; "<none>" when it is not there.
    std::string configValue(const std::string& section, const std::string& key);

    // Keeps the texts of the failures a fill hands on in `failures`, as the installation would
    // show them, in order.
    [[nodiscard]] FillFailures failureRecorder();
    // Keeps why the local database was tried again in `retries`, then runs `onRetry` (while the
    // technician would read the message).
    [[nodiscard]] RetryPause retryRecorder();

    FirebirdServer server;
    db::ClientLibrary library;
    ScratchDatabase shop;
    ScratchDatabase local;
    TempImage image;
    Settings settings;
    StationRecord station;
    RecordingView view;
    std::vector<std::string> failures;
    std::vector<LocalRetry> retries;
    std::function<void()> onRetry;
    PosConfigFile config;
    std::unique_ptr<PosDatabases> databases;

private:
    bool refusing_ = false;
};

// Parameters that reach the database through `relay`, which the test can cut.
[[nodiscard]] db::ConnectParams through(const TcpRelay& relay, db::ConnectParams params);
[[nodiscard]] int serverPort(const FirebirdServer& server);

}  // namespace tillsetup::testing

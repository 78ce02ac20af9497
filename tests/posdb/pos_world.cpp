/*
 * Builds the databases, files and records that the tests run the program's components on, and
 * gives them ways to look at and disturb the result. The constructor creates both schemas and
 * describes the databases in the settings and station record before it builds PosDatabases;
 * connect then opens the program's two connections. The row and execute helpers go through the
 * scratch databases' own connections, apart from the program's, so they show what it really
 * committed.
 */
#include "pos_world.h"

#include <filesystem>

#include "db/statement.h"
#include "db/transaction.h"
#include "platform/text_split.h"
#include "posdb/database_location.h"

namespace tillsetup::testing {

namespace {
const char* const kConfigFolder = "C:\\TILLORA\\";
}

// The local location is stored in two parts, host with folder and then file name, while the shop's
// is one string. Only the shop can start with rows.
PosWorld::PosWorld(Shop kind)
    : server(FirebirdServer::fromEnvironment()),
      library(server.library()),
      shop(library, "posdb-shop"),
      local(library, "posdb-local"),
      config(image.os().profile(), kConfigFolder) {
    fixtures::createShopSchema(shop.connection());
    if (kind == Shop::Small) {
        fixtures::fillShop(shop.connection(), fixtures::smallShop());
    }
    fixtures::createLocalSchema(local.connection());
    std::filesystem::create_directories(image.host(kConfigFolder));
    settings.DbAdminPassword = server.password;
    station.PPA_POSPATH2 = server.host + ":" + local.file().parent_path().string();
    station.PPA_POSDB = local.file().filename().string();
    station.cus_base_pos = shop.location();
    station.cp_pv_code = "7200";
    databases = std::make_unique<PosDatabases>(library, image.os(), settings, station);
}

// The program's databases go first, while the scratch databases and client library they were built
// on still exist.
PosWorld::~PosWorld() {
    databases.reset();
}

FillFailures PosWorld::failureRecorder() {
    return [this](const FillFailure& failure) { failures.push_back(failure.text); };
}

// The reason is stored before the hook runs, so onRetry already finds it at the end of retries.
RetryPause PosWorld::retryRecorder() {
    return [this](LocalRetry why) {
        retries.push_back(why);
        if (onRetry) {
            onRetry();
        }
    };
}

void PosWorld::connect() {
    auto& connections = databases->connections();
    connections.localConnection.connect(local.params());
    connections.shopConnection.connect(shop.params());
}

std::vector<db::Row> PosWorld::localRows(const std::string& sql) {
    return readRows(local.connection(), sql);
}

std::vector<db::Row> PosWorld::shopRows(const std::string& sql) {
    return readRows(shop.connection(), sql);
}

long long PosWorld::localCount(const std::string& table) {
    return db::toInteger(localRows("select count(*) from " + table).at(0).value(std::size_t{0}));
}

void PosWorld::shopExecute(const std::vector<std::string>& statements) {
    shop.execute(statements);
}

void PosWorld::localExecute(const std::vector<std::string>& statements) {
    local.execute(statements);
}

// Arming raises the sequence from 0 to 1. The next commit sees 1, lowers it to 0 and is refused;
// the one after sees 0 and passes. If two commits both see 1, one gets 0 and fails, the other gets
// -1 and passes.
void PosWorld::refuseNextLocalCommit() {
    if (!refusing_) {
        // Counted by a sequence, outside every transaction: the next commit on any connection
        // to the local database meets it, the fill's own or one of its chunks'.
        local.execute({"create exception COMMIT_REFUSED 'commit refused'",
                       "create sequence COMMITS_TO_REFUSE",
                       "create trigger REFUSE_COMMIT on transaction commit as begin "
                       "if (gen_id(COMMITS_TO_REFUSE, 0) > 0) then begin "
                       "if (gen_id(COMMITS_TO_REFUSE, -1) >= 0) then exception COMMIT_REFUSED; "
                       "end end"});
        refusing_ = true;
    }
    auto& connection = databases->connections().localConnection;
    connection.reconnect();  // so that it runs the new trigger
    db::Transaction transaction(connection);
    transaction.start();
    db::Statement arm(transaction, "select gen_id(COMMITS_TO_REFUSE, 1) from rdb$database");
    arm.execute();
    // A commit here would meet the trigger and use up the refusal itself.
    transaction.rollback();  // the sequence keeps its value
}

std::string PosWorld::configValue(const std::string& section, const std::string& key) {
    bool inSection = false;
    for (const auto& line : platform::splitLines(readFile(image.host(config.fileName())))) {
        if (line.front() == '[') {
            inSection = line == "[" + section + "]";
        } else if (inSection && line.rfind(key + "=", 0) == 0) {
            // For key PORT, the line PORT=3050 gives 3050. The same key in another section is
            // passed over.
            return line.substr(key.size() + 1);
        }
    }
    return "<none>";
}

db::ConnectParams through(const TcpRelay& relay, db::ConnectParams params) {
    params.server = "127.0.0.1/" + std::to_string(relay.port());
    return params;
}

// The host must carry its port after a slash, as localhost/3050, which gives 3050. Without one,
// npos + 1 wraps to 0 and the whole host would be parsed.
int serverPort(const FirebirdServer& server) {
    return std::stoi(server.host.substr(server.host.find('/') + 1));
}

}  // namespace tillsetup::testing

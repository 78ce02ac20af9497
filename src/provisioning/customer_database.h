#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "db/client_library.h"
#include "db/connection.h"
#include "db/row.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "provisioning/access_row.h"
#include "provisioning/firebird_failure.h"
#include "provisioning/station_key.h"

namespace tillsetup {

// What became of a status report.
struct StatusReport {
    bool reached = false;  // the station's status was updated
    // Whether the pos_log row was written: the database may refuse it while it accepts the
    // status itself. When refused, its text for the technician.
    bool logRowWritten = false;
    std::string logRowRefusal;
    explicit operator bool() const { return reached; }
};

// The connection to the central customer database, with one reading and one writing query, each
// in a read-committed transaction of its own.
class CustomerDatabase {
public:
    CustomerDatabase(db::ClientLibrary& library, const Settings& settings);

    // Why the last connect failed; none after a success.
    [[nodiscard]] const std::optional<FirebirdFailure>& lastFailure() const noexcept {
        return lastFailure_;
    }
    // The database location connect tried last.
    std::string location;
    // Firebird's text of the last failure, empty after a success.
    std::string failureText;
    // The last failure is one that installing Firebird on the station can mend.
    [[nodiscard]] bool firebirdMissingHere() const noexcept {
        return lastFailure_ && firebirdNeedsInstalling(*lastFailure_);
    }

    // Opens the customer database in two hops: the master database (CustomerMasterPath,
    // SYSDBA) names it in its ACCESS row CUST_MASTER. Never throws: a failure is told by
    // lastFailure, location and failureText.
    bool connect();

    // The station lookup by key, compared exactly. True when a row was found; it is then the
    // first of rows(). Errors are not caught.
    bool findStation(const StationKey& key);
    // Message texts of a language. Errors are not caught.
    bool readMessages(const std::string& language);
    // Stage codes (ending in 0) in code order with their names in the language. Errors are
    // not caught.
    bool readStages(const std::string& language);
    // The ACCESS rows whose name begins with "FTP_POS", in name order, opening the customer
    // database when it is closed. Errors are not caught.
    std::vector<AccessRow> readFtpAccounts();

    // The rows of the last successful read (empty after an unsuccessful one).
    [[nodiscard]] const std::vector<db::Row>& rows() const { return readRows_; }
    // Closes the reading query and rolls its transaction back.
    void closeRows();

    // Reports a status code of a station: a pos_log row, then the station's cp_ps_code.
    // Reached when the station's status was updated. Reconnects first when the connection was
    // closed (a failure to reconnect throws). With `onlyWhenReached` the status comes first
    // and the log row follows only when the station took it, so the log never shows the code
    // as reached when the station refused it.
    StatusReport reportStatus(const std::string& stationPkey, const std::string& code,
                              const std::string& info, bool onlyWhenReached = false);

    // Closes the connection (around FTP transfers, before the installation's database stage).
    void close() noexcept;
    // Opens the connection again with the parameters connect left, when it is closed.
    // Throws db::Error when that fails.
    void reconnect();
    [[nodiscard]] bool connected() const noexcept { return connection_.connected(); }

private:
    using Params = std::vector<std::pair<std::string, db::Value>>;
    std::optional<FirebirdFailure> lastFailure_;  // of the last connect; none after a success
    // The reading pattern: close the query, roll back and restart its transaction, prepare
    // the statement lines, bind, open and read every row.
    void read(const std::vector<std::string>& lines, const Params& params = {});
    // read, then false (query closed, transaction rolled back) when it gave no row.
    bool readList(const std::vector<std::string>& lines, const Params& params = {});
    // The writing pattern on the writing query in its own transaction: restart, execute, commit.
    void write(const std::string& sql, const Params& params);

    const Settings& settings_;
    db::Connection connection_;
    db::Transaction readTransaction_;
    db::Transaction writeTransaction_;
    std::optional<db::Statement> readQuery_;
    std::vector<db::Row> readRows_;
    std::optional<db::Statement> writeQuery_;
};

}  // namespace tillsetup

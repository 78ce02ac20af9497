#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "core/view.h"
#include "db/client_library.h"
#include "db/connection.h"
#include "db/row.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "provisioning/firebird_failure.h"
#include "transfer/access_row.h"

namespace tillsetup {

// The data module's customer-database part: the connection CVCUST_DB to the central customer
// database, its reading query QCust_Select and its writing query QCust_Update, each in a
// read-committed transaction of its own.
class TDmtillsetup {
public:
    TDmtillsetup(db::ClientLibrary& library, const Settings& settings, View& view);

    // Outcome classes of the last ConnectCustomer, as FBError holds them. Only the local ones
    // (2 and 3) can be mended by installing Firebird on the station.
    static constexpr int kFBErrorNone = 0;
    static constexpr int kFBErrorServerUnreachable = 1;  // a server elsewhere
    static constexpr int kFBErrorLocalServerSilent = 2;  // nothing answers on this machine
    static constexpr int kFBErrorClientMissing = 3;
    static constexpr int kFBErrorRefused = 4;  // the server answered: login, database, ...
    int FBError = kFBErrorNone;
    // The database location ConnectCustomer tried last.
    std::string PathCust;
    // Firebird's text of the last failure, empty after a success.
    std::string FBErrorText;
    // The last failure is one that installing Firebird on the station can mend.
    [[nodiscard]] bool FirebirdMissingHere() const noexcept {
        return lastFailure_ && firebirdNeedsInstalling(*lastFailure_);
    }

    // Opens the customer database in two hops: the master database (CustomerMasterPath,
    // SYSDBA) names it in its ACCESS row CUST_MASTER. Never throws.
    bool ConnectCustomer(bool ShowError);

    // The station lookup by key (trimmed; compared exactly). True when a row was found; it is
    // then the first of QCust_Select(). Errors are not caught.
    bool OpenLicense(const std::string& License);
    // Message texts of a language; errors are shown and give false.
    bool GetMessages(const std::string& Lang);
    // Stage codes (ending in 0) in code order with their names in the language. Errors are
    // not caught.
    bool GetPosStatus(const std::string& Lng);
    bool GetLanguage();
    bool GetPosVersions();
    bool GetPrinters();
    bool GetTemplates();
    // The ACCESS rows whose name begins with "FTP_POS", in name order, opening the customer
    // database when it is closed. Errors are not caught.
    std::vector<AccessRow> GetFtpAccess();

    // The rows of the last successful read (empty after an unsuccessful one).
    [[nodiscard]] const std::vector<db::Row>& QCust_Select() const { return selectRows_; }
    // Closes the reading query and rolls its transaction back.
    void CloseSelect();

    // Reports a status code of a station: a pos_log row, then the station's cp_ps_code.
    // True when the station's status was updated. Reconnects first when the connection was
    // closed (a failure to reconnect throws).
    bool UpdateStatus(const std::string& Cust, const std::string& Status, const std::string& Info);
    // Whether the last UpdateStatus wrote its pos_log row; the database may refuse it while it
    // accepts the status itself.
    [[nodiscard]] bool LogRowWritten() const { return logRowWritten_; }

    // Closes CVCUST_DB (around FTP transfers, before the installation's database stage).
    void CloseCustomer() noexcept;
    // Opens CVCUST_DB again with the parameters ConnectCustomer left, when it is closed.
    // Throws db::Error when that fails.
    void ReconnectCustomer();
    [[nodiscard]] bool CustomerConnected() const noexcept { return CVCUST_DB_.connected(); }

private:
    using Params = std::vector<std::pair<std::string, db::Value>>;
    std::optional<FirebirdFailure>
        lastFailure_;  // of the last ConnectCustomer; none after a success
    // The reading pattern: close the query, roll back and restart its transaction, prepare
    // the statement lines, bind, open and read every row.
    void runSelect(const std::vector<std::string>& lines, const Params& params = {});
    // runSelect, then false (query closed, transaction rolled back) when it gave no row.
    bool runList(const std::vector<std::string>& lines, const Params& params = {});
    // The writing pattern on QCust_Update in its own transaction: restart, execute, commit.
    void runUpdate(const std::string& sql, const Params& params);

    const Settings& settings_;
    View& view_;
    db::Connection CVCUST_DB_;
    db::Transaction CustTrans_Select_;
    db::Transaction CustTrans_Update_;
    bool logRowWritten_ = false;
    std::optional<db::Statement> QCust_Select_;
    std::vector<db::Row> selectRows_;
    std::optional<db::Statement> QCust_Update_;
};

}  // namespace tillsetup

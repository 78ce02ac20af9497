/*
 * Opens the customer database by way of the master database, whose CUST_MASTER row gives the
 * location and login for the second connection. Both hops use the same connection object, so the
 * first is disconnected before the second begins. Any exception on the way ends in the single
 * catch, which records the cause and closes everything.
 */
#include "provisioning/customer_database.h"

#include "platform/text_split.h"
#include "platform/text_trim.h"
#include "provisioning/firebird_failure.h"

namespace tillsetup {
namespace {

db::ConnectParams paramsFor(const std::string& location, const std::string& user,
                            const std::string& password) {
    db::ConnectParams params;
    // Splits at the first colon only, so "srv:C:\data\main.fdb" gives server "srv" and database
    // "C:\data\main.fdb".
    params.server = platform::beforeFirst(location, ":");
    params.database = platform::afterFirst(location, ":");
    params.user = user;
    params.password = password;
    params.charset = "WIN1252";
    params.dialect = 3;
    return params;
}

}  // namespace

bool CustomerDatabase::connect() {
    location = settings_.CustomerMasterPath;
    failureText.clear();
    lastFailure_.reset();
    try {
        close();
        connection_.connect(
            paramsFor(settings_.CustomerMasterPath, "SYSDBA", settings_.DbAdminPassword));

        read({"select * from ACCESS where ACS_NAME = 'CUST_MASTER'"});
        std::string path, login, password;
        if (!readRows_.empty()) {
            const db::Row& row = readRows_.front();
            path = platform::trimBlanks(row.text("ACS_PATH_EXTERN"));
            login = platform::trimBlanks(row.text("ACS_LOGIN"));
            password = platform::trimBlanks(row.text("ACS_PASS"));
        }
        // The three texts are already copied; the query and its transaction must end before the
        // master connection does.
        closeRows();
        connection_.disconnect();

        // Set before the attempt, because the catch takes the host to classify from location: from
        // here on a failure is put down to the second server.
        location = path;
        connection_.connect(paramsFor(path, login, password));
        return true;
    } catch (const std::exception& e) {
        lastFailure_ =
            classifyFirebirdFailure(e, connection_.library(), platform::beforeFirst(location, ":"));
        failureText = e.what();
        close();
        return false;
    }
}

}  // namespace tillsetup

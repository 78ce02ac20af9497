#include "provisioning/customer_database.h"

#include "transfer/helpers.h"

namespace tillsetup {
namespace {

db::ConnectParams paramsFor(const std::string& location, const std::string& user,
                            const std::string& password) {
    db::ConnectParams params;
    params.server = SplitAt(location, ":", "L");
    params.database = SplitAt(location, ":", "R");
    params.user = user;
    params.password = password;
    params.charset = "WIN1252";
    params.dialect = 3;
    return params;
}

bool containsLowerCase(std::string text, const std::string& needle) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text.find(needle) != std::string::npos;
}

}  // namespace

bool TDmtillsetup::ConnectCustomer(bool ShowError) {
    PathCust = settings_.CustomerMasterPath;
    FBError = kFBErrorNone;
    try {
        CloseCustomer();
        CVCUST_DB_.connect(
            paramsFor(settings_.CustomerMasterPath, "SYSDBA", settings_.DbAdminPassword));

        runSelect({"select * from ACCESS where ACS_NAME = 'CUST_MASTER'"});
        std::string path, login, password;
        if (!selectRows_.empty()) {
            const db::Row& row = selectRows_.front();
            path = Trim(row.text("ACS_PATH_EXTERN"));
            login = Trim(row.text("ACS_LOGIN"));
            password = Trim(row.text("ACS_PASS"));
        }
        CloseSelect();
        CVCUST_DB_.disconnect();

        PathCust = path;
        CVCUST_DB_.connect(paramsFor(path, login, password));
        return true;
    } catch (const std::exception& e) {
        const std::string message = e.what();
        if (ShowError) {
            view_.showMessage(
                "Error with Firebird, please restart your computer or install Firebird "
                "Manually\n\n" +
                message + "\n");
        }
        if (message.find("Unable to complete") != std::string::npos) {
            FBError = kFBErrorServerUnreachable;
        } else if (containsLowerCase(message, "fbclient.dll")) {
            FBError = kFBErrorClientMissing;
        } else {
            FBError = kFBErrorOther;
        }
        CloseCustomer();
        return false;
    }
}

}  // namespace tillsetup

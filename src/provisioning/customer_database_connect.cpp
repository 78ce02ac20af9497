#include "provisioning/customer_database.h"

#include "provisioning/firebird_failure.h"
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

int fbErrorClass(FirebirdFailure failure) {
    switch (failure) {
        case FirebirdFailure::ClientMissing:
            return TDmtillsetup::kFBErrorClientMissing;
        case FirebirdFailure::LocalServerSilent:
            return TDmtillsetup::kFBErrorLocalServerSilent;
        case FirebirdFailure::ServerUnreachable:
            return TDmtillsetup::kFBErrorServerUnreachable;
        case FirebirdFailure::Refused:
            break;
    }
    return TDmtillsetup::kFBErrorRefused;
}

}  // namespace

bool TDmtillsetup::ConnectCustomer(bool ShowError) {
    PathCust = settings_.CustomerMasterPath;
    FBError = kFBErrorNone;
    FBErrorText.clear();
    lastFailure_.reset();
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
        lastFailure_ =
            classifyFirebirdFailure(e, CVCUST_DB_.library(), SplitAt(PathCust, ":", "L"));
        FBError = fbErrorClass(*lastFailure_);
        FBErrorText = message;
        CloseCustomer();
        return false;
    }
}

}  // namespace tillsetup

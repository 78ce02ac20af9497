/*
 * Turns an ACCESS row into FTP settings, leaving any port inside the host text and reading the
 * passive column as a number.
 */
#include "provisioning/access_row.h"

#include "platform/text_number.h"

namespace tillsetup {

bool isPassiveRow(const AccessRow& row) {
    return platform::intOr(row.ACS_PASSIVE, 0) == 1;
}

void takeAccessRow(FtpSettings& account, const AccessRow& row) {
    account.host = row.ACS_PATH_EXTERN;
    account.login = row.ACS_LOGIN;
    account.password = row.ACS_PASS;
    account.passive = isPassiveRow(row);
}

}  // namespace tillsetup

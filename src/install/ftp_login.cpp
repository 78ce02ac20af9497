/*
 * Converts stored accounts and access rows into FTP logins and picks the first row whose login
 * works.
 */
#include "install/ftp_login.h"

namespace tillsetup {

FtpLogin ftpLogin(const FtpSettings& account) {
    return {account.host, account.login, account.password, account.passive};
}

FtpLogin ftpLogin(const AccessRow& row) {
    return {row.ACS_PATH_EXTERN, row.ACS_LOGIN, row.ACS_PASS, isPassiveRow(row)};
}

std::optional<std::size_t> findFtpAccount(FtpClient& client, const std::vector<AccessRow>& rows,
                                          FtpSettings& account,
                                          std::vector<FtpAccountFailure>& failures) {
    std::vector<FtpLogin> logins;
    logins.reserve(rows.size());
    // The logins keep the order of the rows, so the index found among them also names the row.
    for (const AccessRow& row : rows) {
        logins.push_back(ftpLogin(row));
    }
    const std::optional<std::size_t> working = firstWorkingLogin(client, logins, failures);
    // When no row worked, `account` keeps what it held.
    if (working) {
        takeAccessRow(account, rows[*working]);
    }
    return working;
}

}  // namespace tillsetup

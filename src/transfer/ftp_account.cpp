/*
 * Finds a working FTP account by logging in with one row after another. The login is only a test:
 * the connection is closed again on success, and the caller connects anew with the settings it
 * receives. When no row works, those settings are left untouched.
 */
#include "transfer/ftp_account.h"

#include <exception>

#include "transfer/helpers.h"

namespace tillsetup {

bool isPassiveRow(const AccessRow& row) {
    // 0 is the fallback value, and it selects active mode.
    return intOr(row.ACS_PASSIVE, 0) == 1;
}

std::optional<std::size_t> findFtpAccount(FtpClient& client, const std::vector<AccessRow>& rows,
                                          FtpSettings& account) {
    std::vector<FtpAccountFailure> failures;
    return findFtpAccount(client, rows, account, failures);
}

std::optional<std::size_t> findFtpAccount(FtpClient& client, const std::vector<AccessRow>& rows,
                                          FtpSettings& account,
                                          std::vector<FtpAccountFailure>& failures) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AccessRow& row = rows[i];
        client.disconnect();
        // This account may not work; the next row may.
        try {
            client.connect({row.ACS_PATH_EXTERN, row.ACS_LOGIN, row.ACS_PASS, isPassiveRow(row)});
        } catch (const FtpUnanswered& e) {
            // Handled apart from the general case because only this exception carries the server's
            // address. Entries are appended, so the caller's list keeps what it already held.
            failures.push_back({e.where(), e.what()});
            continue;
        } catch (const std::exception& e) {
            failures.push_back({{}, e.what()});
            continue;
        }
        if (client.connected()) {
            client.disconnect();
            account.host = row.ACS_PATH_EXTERN;
            account.login = row.ACS_LOGIN;
            account.password = row.ACS_PASS;
            account.passive = isPassiveRow(row);
            // If the first row fails and the second works, the result is 1 and one failure has
            // been added.
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace tillsetup

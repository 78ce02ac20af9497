/*
 * Finds the first access row whose account can log in, by connecting with each in turn and
 * disconnecting again. The working account is copied into aftp and its index returned; when no row
 * works, aftp stays as it was.
 */
#include "transfer/get_info_ftp.h"

#include <exception>

#include "transfer/helpers.h"

namespace tillsetup {

bool isPassiveRow(const AccessRow& row) {
    return StrToIntDef(row.ACS_PASSIVE, 0) == 1;
}

std::optional<std::size_t> GetInfoFtp(FtpClient& FtpCli, const std::vector<AccessRow>& rows,
                                      TfTP& aftp) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AccessRow& row = rows[i];
        FtpCli.disconnect();
        try {
            FtpCli.connect({row.ACS_PATH_EXTERN, row.ACS_LOGIN, row.ACS_PASS, isPassiveRow(row)});
        } catch (const std::exception&) {
            continue;  // this account does not work; the next row may
        }
        // The connection was only a test, so the caller has to connect again with the copied
        // account.
        if (FtpCli.connected()) {
            FtpCli.disconnect();
            aftp.Host = row.ACS_PATH_EXTERN;
            aftp.login = row.ACS_LOGIN;
            aftp.passwd = row.ACS_PASS;
            aftp.passive = isPassiveRow(row);
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace tillsetup

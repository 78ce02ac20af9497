#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "provisioning/access_row.h"
#include "provisioning/ftp_settings.h"
#include "transfer/ftp_account.h"
#include "transfer/ftp_client.h"

namespace tillsetup {

// The station's FTP account as the FTP client logs in with it.
[[nodiscard]] FtpLogin ftpLogin(const FtpSettings& account);
[[nodiscard]] FtpLogin ftpLogin(const AccessRow& row);

// Tries the FTP rows (ACS_NAME beginning with "FTP_POS", in name order) one after the other and
// stops at the first whose server accepts the login. Its host, login, password and passive flag
// go into `account`. Returns the index of that row, where the caller's query stays; nullopt when
// none worked. Rows after the working one are never tried; the failure of each row tried goes
// into `failures`.
std::optional<std::size_t> findFtpAccount(FtpClient& client, const std::vector<AccessRow>& rows,
                                          FtpSettings& account,
                                          std::vector<FtpAccountFailure>& failures);

}  // namespace tillsetup

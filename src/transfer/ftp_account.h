#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "transfer/access_row.h"
#include "transfer/ftp_client.h"
#include "transfer/ftp_settings.h"

namespace tillsetup {

// Tries the FTP rows (ACS_NAME beginning with "FTP_POS", in name order) one after the other and
// stops at the first whose server accepts the login. Its host, login, password and passive flag
// go into `account`. Returns the index of that row, where the
// caller's query stays; nullopt when none worked. Rows after the working one are never tried.
std::optional<std::size_t> findFtpAccount(FtpClient& client, const std::vector<AccessRow>& rows,
                                          FtpSettings& account);

// Why a row's server was not taken.
struct FtpAccountFailure {
    std::string where;  // "host:port" when the server did not answer at all; empty otherwise
    std::string why;    // the client's own text
};

// As above; the failure of each row tried goes into `failures`.
std::optional<std::size_t> findFtpAccount(FtpClient& client, const std::vector<AccessRow>& rows,
                                          FtpSettings& account,
                                          std::vector<FtpAccountFailure>& failures);

// ACS_PASSIVE read as an integer equals 1.
[[nodiscard]] bool isPassiveRow(const AccessRow& row);

}  // namespace tillsetup

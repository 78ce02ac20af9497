#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "transfer/ftp_client.h"

namespace tillsetup {

// Why a login's server was not taken.
struct FtpAccountFailure {
    std::string where;  // "host:port" when the server did not answer at all; empty otherwise
    std::string why;    // the client's own text
};

// Tries the logins one after the other and stops at the first whose server accepts it. Returns
// its index; nullopt when none worked. Logins after the working one are never tried. The failure
// of each login tried goes into `failures`. The client is left disconnected.
std::optional<std::size_t> firstWorkingLogin(FtpClient& client, const std::vector<FtpLogin>& logins,
                                             std::vector<FtpAccountFailure>& failures);

}  // namespace tillsetup

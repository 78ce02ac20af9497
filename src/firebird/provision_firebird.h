#pragma once

#include <string>

#include "firebird/install_firebird.h"
#include "transfer/ftp_downloads.h"

namespace tillsetup {

// Fetches the Firebird package and the extractor into the work folder when they are not there
// yet, unpacks the package (only when its SHA-256 is one of the TrustedDigests; the technician
// is told when it is not) and installs it. The downloads use `login` (empty: the built-in
// account); their errors reach the caller. Whether Firebird works shows at the next connection.
// Returns why the package was not unpacked (refused, missing, the extraction failed); empty when
// it was.
std::string provisionFirebird(FirebirdRuntime& runtime, FtpDownloads& downloads,
                              const std::string& workFolder, const FtpLogin& login,
                              const std::string& oldRoot);

}  // namespace tillsetup

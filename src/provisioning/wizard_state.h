#pragma once

#include <string>

#include "provisioning/records.h"

namespace tillsetup {

// The flags that end the installation loop.
struct InstallFlags {
    bool failed = false;
    bool cancelled = false;
    bool done = false;
};

// The program-wide state of one wizard: created once in main() and passed on.
struct WizardState {
    StationRecord station;  // the one station record
    // The status code the central station record holds, as far as this program knows: the one
    // loaded with the station, then each report that reached it. The in-memory code of the
    // station record runs ahead of it.
    std::string storedCode;
    FtpSettings ftpSettings;   // the FTP settings in use
    std::string workFolder;    // receives every download; ends with "\"
    std::string configFolder;  // folder of the POS configuration file
    // Why Next cannot install the loaded station (said in place of what Next does); empty when
    // it can.
    std::string installBlocked;
    InstallFlags flags;
};

}  // namespace tillsetup

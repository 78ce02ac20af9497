#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/settings.h"
#include "db/value.h"
#include "platform/platform.h"
#include "posconfig/config_file.h"
#include "posdb/connections.h"
#include "provisioning/firebird_failure.h"
#include "provisioning/records.h"

namespace tillsetup {

// Why connectDatabases could not open a database: the first one that stayed closed.
struct OpenFailure {
    bool local = true;     // the station's local database, else the shop's
    std::string location;  // as it was connected to
    std::string text;      // Firebird's message
    FirebirdFailure kind = FirebirdFailure::Refused;
};

// Why the local database is tried once more.
enum class LocalRetry {
    ServiceNotStarted,  // nothing answered on this machine: the technician is to start the service
    CannotConnect,      // the second try failed as well
};

// Runs between two tries at the local database, telling the technician why; the next try
// follows when it returns (once the technician answered).
using RetryPause = std::function<void(LocalRetry)>;

// The local and shop part of the data module: the connections to the station's local POS
// database and to the shop's server database, and the operations that open and close them.
// The data module of the wizard is composed of this and of the customer-database part.
class PosDatabases {
public:
    PosDatabases(db::ClientLibrary& library, platform::Platform& os, const Settings& settings,
                 const StationRecord& station);

    // Opens the local database (with `pause`, three attempts, pausing before the second when
    // nothing answered and before the third; without, one) and then the server database,
    // writing each database's key of the POS configuration file once it is open. True when both
    // are connected. Never throws but what `pause` throws.
    bool connectDatabases(PosConfigFile& config, const RetryPause& pause = {});

    // Why the last connectDatabases returned false; empty after one that opened both databases.
    [[nodiscard]] const std::optional<OpenFailure>& lastOpenFailure() const {
        return lastOpenFailure_;
    }

    // The server's date and time through its procedure SelectDate; today's local date at 00:00
    // when the call fails. Never throws.
    db::DateTime shopDate();

    // Disconnects the local, then the server database; failures are swallowed.
    void closeDatabases() noexcept;

    [[nodiscard]] PosConnections& connections() { return connections_; }
    [[nodiscard]] const StationRecord& station() const { return station_; }

private:
    bool tryConnectLocal(const std::string& location);
    void noteFailure(bool local, const std::string& location, const std::exception& failure);

    PosConnections connections_;
    platform::Platform& os_;
    const Settings& settings_;
    const StationRecord& station_;
    std::optional<OpenFailure> lastOpenFailure_;
};

}  // namespace tillsetup

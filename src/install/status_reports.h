#pragma once

#include <stdexcept>
#include <string>

#include "core/view.h"
#include "install/install_events.h"
#include "provisioning/customer_database.h"
#include "provisioning/wizard_state.h"

namespace tillsetup {

// A status report that could not be made at all: the central customer database is out of reach.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The station's status as the installation moves it: the in-memory code, the central
// reports, and the flags that end the run.
class StatusReports {
public:
    StatusReports(CustomerDatabase& customers, WizardState& state, View& view)
        : customers_(customers), state_(state), view_(view) {}

    // Reports `code` with the in-memory code (or `info`, when given) as information text.
    // True when the central station record was updated; a log row the database refused is
    // shown. Throws, naming the customer database, when it cannot be reopened.
    bool report(int code, const std::string& info = {});
    [[nodiscard]] const std::string& code() const { return state_.station.cp_ps_code; }
    // The code the central station record holds.
    [[nodiscard]] const std::string& stored() const { return state_.storedCode; }
    void setCode(int code) { state_.station.cp_ps_code = std::to_string(code); }
    [[nodiscard]] InstallFlags& flags() { return state_.flags; }
    // Every report attempted is told to `events`, with whether it reached the central record.
    void setEvents(InstallEvents& events) { events_ = &events; }

private:
    CustomerDatabase& customers_;
    WizardState& state_;
    View& view_;
    InstallEvents* events_ = nullptr;
};

}  // namespace tillsetup

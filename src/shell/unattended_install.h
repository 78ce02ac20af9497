#pragma once

#include <functional>
#include <string>

#include "core/view.h"
#include "shell/wizard_session.h"

namespace tillsetup {

// The installation kind asked for on the command line; Default keeps the wizard's choice.
enum class RequestedInstall { Default, New, Resume, Undo };

// One exit code per outcome, as scripts read them.
enum class UnattendedExit : int {
    Installed = 0,            // installed to 120, or the undo done
    Usage = 2,                // a wrong option, a bad settings file, a kind the station refuses
    StationNotFound = 3,      // no station has the key
    DatabaseUnreachable = 4,  // the central customer database could not be opened
    StepFailed = 5,           // a step failed (the stored code says which), or the station's
                              // FTP access, or an error that escaped
    Cancelled = 6,            // SIGINT or SIGTERM; the run stopped, its stored code resumable
};

struct UnattendedResult {
    UnattendedExit exit = UnattendedExit::StepFailed;
    std::string outcome;  // "installed", "undone", "failed", "cancelled", "refused", ...
    std::string code;     // the station's in-memory status code at the end
    std::string message;  // why, for the person reading the output
};

// What the key page's OK and Next on the installation page do, without a window: loads the
// station of `key`, applies the kind and runs the installation (or the undo) on the session's
// one engine. `interrupted` tells whether SIGINT or SIGTERM arrived.
[[nodiscard]] UnattendedResult runUnattended(WizardSession& session, View& view,
                                             const std::string& key, RequestedInstall kind,
                                             const std::function<bool()>& interrupted);

}  // namespace tillsetup

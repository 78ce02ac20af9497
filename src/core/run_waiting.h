#pragma once

#include <string>

#include "core/work_progress.h"
#include "platform/processes.h"

namespace tillsetup {

// Starts the program and waits for it, keeping the window alive. False when it could not be
// started; the exit code is not examined. A stop (the work's messages say so) ends the wait and
// throws WorkStopped; the program is left to run.
bool runWaiting(platform::Processes& processes, WorkProgress& work, const std::string& file,
                const std::string& parameters, const std::string& directory);

// As runWaiting, for callers that need to know how the program ended. On a stop the program is
// ended first when the request says so (endedWhenAbandoned).
platform::RunOutcome runForOutcome(platform::Processes& processes, WorkProgress& work,
                                   const platform::ProgramRequest& request);

}  // namespace tillsetup

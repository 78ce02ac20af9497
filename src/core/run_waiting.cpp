/*
 * Runs an outside program while the work's messages are processed, and turns a requested stop into
 * WorkStopped.
 */
#include "core/run_waiting.h"

#include "core/work_stopped.h"

namespace tillsetup {

platform::RunOutcome runForOutcome(platform::Processes& processes, WorkProgress& work,
                                   const platform::ProgramRequest& request) {
    bool stopped = false;
    const platform::RunOutcome outcome = processes.runAndWait(request, [&] {
        stopped = !work.processMessages();
        return !stopped;
    });
    // The callback only records the stop; throwing after runAndWait has returned keeps WorkStopped
    // from passing through the platform's wait.
    if (stopped) {
        throw WorkStopped{};
    }
    return outcome;
}

bool runWaiting(platform::Processes& processes, WorkProgress& work, const std::string& file,
                const std::string& parameters, const std::string& directory) {
    return runForOutcome(processes, work, {file, parameters, directory}).started;
}

}  // namespace tillsetup

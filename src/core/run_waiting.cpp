#include "core/run_waiting.h"

#include "core/work_stopped.h"

namespace tillsetup {

platform::RunOutcome runForOutcome(platform::Processes& processes, View& view,
                                   const platform::ProgramRequest& request) {
    bool stopped = false;
    const platform::RunOutcome outcome = processes.runAndWait(request, [&] {
        stopped = !view.processMessages();
        return !stopped;
    });
    if (stopped) {
        throw WorkStopped{};
    }
    return outcome;
}

bool runWaiting(platform::Processes& processes, View& view, const std::string& file,
                const std::string& parameters, const std::string& directory) {
    return runForOutcome(processes, view, {file, parameters, directory}).started;
}

}  // namespace tillsetup

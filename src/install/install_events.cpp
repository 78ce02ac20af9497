/*
 * Names the step results for log lines and passes installation events on to several followers.
 * Each method of the fan-out hands tell a pointer to its own InstallEvents method, and tell calls
 * it on the followers in the order they were added. Followers are held as plain pointers, so they
 * must outlive the fan-out.
 */
#include "install/install_events.h"

namespace tillsetup {

const char* stepResultName(StepResult result) {
    switch (result) {
        case StepResult::Ok:
            return "ok";
        case StepResult::Failed:
            return "failed";
        case StepResult::Repeats:
            return "repeats";
        case StepResult::Cancelled:
            return "cancelled";
    }
    // Reached only by a value outside the enumeration; without it the function would end without
    // returning a name.
    return "failed";
}

void InstallEventsFanOut::runStarted(const std::string& code) {
    // A call through a pointer to a virtual method still dispatches, so a follower's own override
    // runs, or the empty default where it has none.
    tell(&InstallEvents::runStarted, code);
}

void InstallEventsFanOut::stepStarted(int code, const std::string& name) {
    tell(&InstallEvents::stepStarted, code, name);
}

void InstallEventsFanOut::stepEnded(int code, const std::string& name, StepResult result,
                                    std::chrono::milliseconds duration, const std::string& why) {
    tell(&InstallEvents::stepEnded, code, name, result, duration, why);
}

void InstallEventsFanOut::statusReported(int code, const std::string& info, bool logged,
                                         bool reached) {
    tell(&InstallEvents::statusReported, code, info, logged, reached);
}

void InstallEventsFanOut::errorShown(const std::string& text) {
    tell(&InstallEvents::errorShown, text);
}

void InstallEventsFanOut::noticeShown(const std::string& text) {
    tell(&InstallEvents::noticeShown, text);
}

void InstallEventsFanOut::warned(const std::string& text) {
    tell(&InstallEvents::warned, text);
}

void InstallEventsFanOut::noted(const std::string& text) {
    tell(&InstallEvents::noted, text);
}

void InstallEventsFanOut::downloadEnded(long long bytes, std::chrono::milliseconds duration) {
    tell(&InstallEvents::downloadEnded, bytes, duration);
}

void InstallEventsFanOut::progressed(const std::string& what, long long position,
                                     long long maximum) {
    tell(&InstallEvents::progressed, what, position, maximum);
}

void InstallEventsFanOut::runEnded(const std::string& outcome, const std::string& code) {
    tell(&InstallEvents::runEnded, outcome, code);
}

}  // namespace tillsetup

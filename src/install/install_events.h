#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tillsetup {

// How one pass of a step ended, as the installation judged it.
enum class StepResult { Ok, Failed, Repeats, Cancelled };

[[nodiscard]] const char* stepResultName(StepResult result);

// What the installation tells those who follow it (the local installation log, the unattended
// mode's progress). Every call has an empty default, so a follower overrides what it needs.
class InstallEvents {
public:
    virtual ~InstallEvents() = default;

    virtual void runStarted(const std::string& /*code*/) {}
    virtual void stepStarted(int /*code*/, const std::string& /*name*/) {}
    virtual void stepEnded(int /*code*/, const std::string& /*name*/, StepResult /*result*/,
                           std::chrono::milliseconds /*duration*/, const std::string& /*why*/) {}
    // A status report attempted; `logged`: its pos_log row was written; `reached`: the central
    // station record was updated.
    virtual void statusReported(int /*code*/, const std::string& /*info*/, bool /*logged*/,
                                bool /*reached*/) {}
    // A text shown to the user as an error or a message.
    virtual void errorShown(const std::string& /*text*/) {}
    // A text shown to the user that reports no error (the information window).
    virtual void noticeShown(const std::string& /*text*/) {}
    // Something the installation went on without, which the station will miss (a printer).
    virtual void warned(const std::string& /*text*/) {}
    // How the work went, for whoever looks into it later (the fill falling back to batches).
    virtual void noted(const std::string& /*text*/) {}
    virtual void downloadEnded(long long /*bytes*/, std::chrono::milliseconds /*duration*/) {}
    // Throttled by the sender: a transfer or the database fill moved on.
    virtual void progressed(const std::string& /*what*/, long long /*position*/,
                            long long /*maximum*/) {}
    // `outcome`: "installed", "failed", "cancelled".
    virtual void runEnded(const std::string& /*outcome*/, const std::string& /*code*/) {}
};

// Passes every event on to each of its followers, in order.
class InstallEventsFanOut final : public InstallEvents {
public:
    void add(InstallEvents& follower) { followers_.push_back(&follower); }

    void runStarted(const std::string& code) override;
    void stepStarted(int code, const std::string& name) override;
    void stepEnded(int code, const std::string& name, StepResult result,
                   std::chrono::milliseconds duration, const std::string& why) override;
    void statusReported(int code, const std::string& info, bool logged, bool reached) override;
    void errorShown(const std::string& text) override;
    void noticeShown(const std::string& text) override;
    void warned(const std::string& text) override;
    void noted(const std::string& text) override;
    void downloadEnded(long long bytes, std::chrono::milliseconds duration) override;
    void progressed(const std::string& what, long long position, long long maximum) override;
    void runEnded(const std::string& outcome, const std::string& code) override;

private:
    template <typename... Params, typename... Args>
    void tell(void (InstallEvents::*event)(Params...), const Args&... args) {
        for (InstallEvents* follower : followers_) {
            (follower->*event)(args...);
        }
    }

    std::vector<InstallEvents*> followers_;
};

}  // namespace tillsetup

#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

namespace tillsetup {

// How slow a download may be before it is given up; a limit of 0 is no limit.
struct DownloadLimits {
    long long floorRate = 0;  // bytes per second, on average over floorWindow
    std::chrono::seconds floorWindow{0};
    // Bytes per second the deadline allows: floorWindow + the announced size / deadlineRate.
    long long deadlineRate = 0;
};

// Watches one download for a server that trickles: fewer than floorRate bytes per second over
// the last floorWindow, or the file not complete by the deadline its announced size allows.
class TrickleGuard {
public:
    using Clock = std::chrono::steady_clock;

    // `announced`: the size the server announced; negative when unknown (then no deadline).
    TrickleGuard(const DownloadLimits& limits, long long announced, Clock::time_point start);

    // Why the download is given up at `now` with `received` bytes in; empty while it may go on.
    [[nodiscard]] std::string verdict(Clock::time_point now, long long received);

private:
    struct Sample {
        Clock::time_point at;
        long long received = 0;
    };

    [[nodiscard]] std::string pastDeadline(Clock::time_point now, long long received) const;
    [[nodiscard]] std::string belowFloor(Clock::time_point now, long long received);

    DownloadLimits limits_;
    long long announced_;
    Clock::time_point start_;
    std::optional<Clock::duration> deadline_;
    // From the newest moment at least a window old to now, a few per window.
    std::deque<Sample> samples_;
};

}  // namespace tillsetup

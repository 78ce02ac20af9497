/*
 * Judges a download by two separate rules when verdict is called: a deadline worked out once in
 * the constructor, and an average rate over a sliding window of samples. The deadline is asked
 * first, and its text wins. belowFloor records the samples itself, so the window is only as fine
 * as the calls to verdict.
 */
#include "transfer/trickle_guard.h"

#include <algorithm>

namespace tillsetup {
namespace {

using Seconds = std::chrono::duration<double>;

// Enough samples per window to judge it within a sixteenth of its length.
constexpr int kSamplesPerWindow = 16;
// Keeps a short window from being sampled too often: a sixteenth of 1 s would be 62.5 ms, so 100
// ms is used.
constexpr auto kShortestSampleGap = std::chrono::milliseconds(100);

std::string wholeSeconds(TrickleGuard::Clock::duration duration) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(duration).count()) +
           " s";
}

}  // namespace

TrickleGuard::TrickleGuard(const DownloadLimits& limits, long long announced,
                           Clock::time_point start)
    : limits_(limits), announced_(announced), start_(start), samples_{{start, 0}} {
    if (limits_.deadlineRate > 0 && announced_ >= 0) {
        // With a window of 60 s, a deadlineRate of 1000 and 120000 bytes announced, the deadline
        // is 60 + 120 = 180 s after start.
        deadline_ = std::chrono::duration_cast<Clock::duration>(
            limits_.floorWindow +
            Seconds(static_cast<double>(announced_) / static_cast<double>(limits_.deadlineRate)));
    }
}

std::string TrickleGuard::verdict(Clock::time_point now, long long received) {
    std::string why = pastDeadline(now, received);
    return why.empty() ? belowFloor(now, received) : why;
}

std::string TrickleGuard::pastDeadline(Clock::time_point now, long long received) const {
    // A file whose bytes are all in is not refused for being late.
    if (!deadline_ || now - start_ <= *deadline_ || received >= announced_) {
        return {};
    }
    return "only " + std::to_string(received) + " of its " + std::to_string(announced_) +
           " bytes came in " + wholeSeconds(now - start_) +
           ", the time that size allows (DownloadFloorSeconds " +
           wholeSeconds(limits_.floorWindow) + " and DownloadDeadlineRate " +
           std::to_string(limits_.deadlineRate) +
           " bytes per second); the server is too slow and the download was given up";
}

std::string TrickleGuard::belowFloor(Clock::time_point now, long long received) {
    if (limits_.floorRate <= 0 || limits_.floorWindow.count() <= 0) {
        return {};
    }
    const Clock::duration window = limits_.floorWindow;
    const Clock::duration gap =
        std::max<Clock::duration>(window / kSamplesPerWindow, kShortestSampleGap);
    // samples_ starts with {start, 0} and the loop below leaves at least one entry, so back() and
    // front() are valid.
    if (now - samples_.back().at >= gap) {
        samples_.push_back({now, received});
    }
    // The first sample stays the newest one that is at least a window old.
    while (samples_.size() > 1 && now - samples_[1].at >= window) {
        samples_.pop_front();
    }
    const Sample& reference = samples_.front();
    const Clock::duration span = now - reference.at;
    // Until a full window has passed since start there is no judgement.
    if (span < window) {
        return {};
    }
    const long long came = received - reference.received;
    // The real span counts, as it can exceed the window: at 100 bytes per second and 63 s the
    // floor is 6300 bytes.
    const double floor = static_cast<double>(limits_.floorRate) * Seconds(span).count();
    if (static_cast<double>(came) >= floor) {
        return {};
    }
    return "only " + std::to_string(came) + " bytes came in the last " + wholeSeconds(span) +
           ", below the floor of " + std::to_string(limits_.floorRate) +
           " bytes per second (DownloadFloorRate, over DownloadFloorSeconds " +
           wholeSeconds(window) + "); the server is too slow and the download was given up";
}

}  // namespace tillsetup

/*
 * Feeds a TrickleGuard made-up moments of a download and checks when it gives up. A case pairs
 * limits and an announced size with running byte totals; the parameterized test replays them in
 * order, wants silence up to the last moment, and compares the last verdict with the case. Times
 * are counted from an invented start, so a thousand seconds of download need no real waiting.
 */
#include "transfer/trickle_guard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tillsetup {
namespace {

using namespace std::chrono_literals;

struct Moment {
    std::chrono::milliseconds at;
    // Total since the start of the download, not the bytes since the moment before.
    long long received;
};

struct TrickleCase {
    const char* name;
    DownloadLimits limits;
    long long announced;
    std::vector<Moment> moments;
    const char* says;  // at the last moment; "" when the download may go on
};

void PrintTo(const TrickleCase& c, std::ostream* os) {
    *os << c.name;
}

// 100 bytes per second over 10 s; the deadline of 10 000 bytes at 1000 bytes per second: 20 s.
constexpr DownloadLimits kLimits{100, 10s, 1000};

// The first moment already holds one second's worth on top of base: everySecond(1, 3, 50) gives
// 50, 100 and 150 at 1, 2 and 3 s.
std::vector<Moment> everySecond(int from, int to, long long perSecond, long long base = 0) {
    std::vector<Moment> moments;
    for (int second = from; second <= to; ++second) {
        moments.push_back({std::chrono::seconds(second), base + perSecond * (second - from + 1)});
    }
    return moments;
}

std::vector<Moment> joined(std::vector<Moment> first, const std::vector<Moment>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

class TrickleGuardCases : public ::testing::TestWithParam<TrickleCase> {};

TEST_P(TrickleGuardCases, GivesUpOnlyWhenTheServerTrickles) {
    const TrickleCase& c = GetParam();
    const TrickleGuard::Clock::time_point start{};
    TrickleGuard guard(c.limits, c.announced, start);
    for (std::size_t i = 0; i < c.moments.size(); ++i) {
        const std::string why = guard.verdict(start + c.moments[i].at, c.moments[i].received);
        if (i + 1 < c.moments.size()) {
            ASSERT_EQ(why, "") << "too early, at " << c.moments[i].at.count() << " ms";
        } else if (*c.says == '\0') {
            // An empty text is found in any string, so this case needs its own exact check.
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
}

// The deadline is 10 s + 10000 / 1000 = 20 s. The steady case stops at 19 s with 2850 bytes, still
// in time; 21 moments of 200 bytes make 4200 and pass it, while the moment at exactly 20 s must
// still be accepted. The silent case has 1000 bytes at 1 s: at 10 s the window holds all of them,
// just the floor, and at 11 s it holds none.
INSTANTIATE_TEST_SUITE_P(
    Downloads, TrickleGuardCases,
    ::testing::Values(
        TrickleCase{"SteadyAboveTheFloor", kLimits, 10000, everySecond(1, 19, 150), ""},
        TrickleCase{"BelowTheFloorForAWholeWindow", kLimits, 10000, everySecond(1, 10, 50),
                    "only 500 bytes came in the last 10 s, below the floor of 100 bytes per "
                    "second (DownloadFloorRate, over DownloadFloorSeconds 10 s); the server is "
                    "too slow"},
        TrickleCase{"NotJudgedBeforeAWholeWindow", kLimits, 10000, {{9900ms, 0}}, ""},
        TrickleCase{"SilentAfterAQuickStart", kLimits, 10000,
                    joined({{1s, 1000}}, everySecond(2, 11, 0, 1000)),
                    "only 0 bytes came in the last 10 s"},
        TrickleCase{"PastTheDeadlineItsSizeAllows", kLimits, 10000, everySecond(1, 21, 200),
                    "only 4200 of its 10000 bytes came in 21 s, the time that size allows "
                    "(DownloadFloorSeconds 10 s and DownloadDeadlineRate 1000 bytes per second)"},
        TrickleCase{"NoDeadlineWithoutAnAnnouncedSize", kLimits, -1, everySecond(1, 100, 200), ""},
        TrickleCase{"LimitsOfZeroAreOff", DownloadLimits{0, 10s, 0}, 10000, everySecond(1, 1000, 0),
                    ""}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace tillsetup

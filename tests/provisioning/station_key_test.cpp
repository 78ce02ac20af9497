/*
 * Checks that a typed station key is trimmed and upper-cased in A to Z only.
 */
#include "provisioning/station_key.h"

#include <gtest/gtest.h>

namespace tillsetup {
namespace {

TEST(StationKey, BlanksAroundGoAndLettersAToZAreUpperCased) {
    EXPECT_EQ(normalStationKey("  demo-0001 "), "DEMO-0001");
    EXPECT_EQ(normalStationKey("\tDemo-0001\r\n"), "DEMO-0001");
    EXPECT_EQ(normalStationKey("DEMO-0001"), "DEMO-0001");
}

TEST(StationKey, BlanksInsideAndOtherLettersStay) {
    EXPECT_EQ(normalStationKey(" a b "), "A B");
    // The two bytes of the accented letter must pass through unchanged.
    EXPECT_EQ(normalStationKey("caf\xC3\xA9"), "CAF\xC3\xA9");
    EXPECT_EQ(normalStationKey("   "), "");
}

}  // namespace
}  // namespace tillsetup

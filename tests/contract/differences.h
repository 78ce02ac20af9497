#pragma once

#include <string>
#include <string_view>

#include "contract/station.h"

namespace tillsetup::contract {

// A case that holds on one backend only, on purpose: the station image emulates a rule Windows
// has no counterpart for, or Windows does what the image leaves out.
struct Difference {
    std::string_view testCase;  // "Suite.Case"
    Backend holdsOn;
    std::string_view reason;
};

// A case Wine cannot run: the API is missing or incomplete there.
struct WineGap {
    std::string_view testCase;
    std::string_view reason;
};

void printDifferences();

// Why the current case is skipped on `backend`: empty when it runs. A case that asks without
// being listed fails, so that every difference carries its reason.
[[nodiscard]] std::string otherBackendReason(Backend backend);
// Why the current case is skipped under Wine: empty when it runs (also on other backends).
[[nodiscard]] std::string wineGapReason();

}  // namespace tillsetup::contract

// Skips the rest of the case unless it holds on the station's backend (see kDifferences).
#define CONTRACT_ONLY_WHERE_LISTED(station)                                 \
    if (const std::string contractSkip =                                    \
            ::tillsetup::contract::otherBackendReason((station).backend()); \
        !contractSkip.empty())                                              \
    GTEST_SKIP() << contractSkip

// Skips the rest of the case under Wine when it is a listed gap of Wine's.
#define CONTRACT_UNLESS_WINE_GAP()                                               \
    if (const std::string contractSkip = ::tillsetup::contract::wineGapReason(); \
        !contractSkip.empty())                                                   \
    GTEST_SKIP() << contractSkip

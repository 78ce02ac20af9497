#include <thread>

#include "contract/contract_test.h"

namespace tillsetup::contract {
namespace {

class SystemInfo : public ContractTest {};

TEST_F(SystemInfo, NamesAreKnownAndProcessorsAreTheMachines) {
    EXPECT_FALSE(os().systemInfo().computerName().empty());
    EXPECT_FALSE(os().systemInfo().userName().empty());
    // The machine's processors: a process held to fewer CPUs (taskset, Wine's view of it) may see
    // fewer in hardware_concurrency, never more.
    EXPECT_GE(os().systemInfo().processorCount(), std::thread::hardware_concurrency());
}

TEST_F(SystemInfo, ImageFactsComeFromItsStationFile) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    station->image()->setStationValue("ComputerName", "TILL77");
    station->image()->setStationValue("UserName", "Anna");
    station->image()->setStationValue("Processors", "1");
    EXPECT_EQ(os().systemInfo().computerName(), "TILL77");
    EXPECT_EQ(os().systemInfo().userName(), "Anna");
    EXPECT_EQ(os().systemInfo().processorCount(), 1U);
}

}  // namespace
}  // namespace tillsetup::contract

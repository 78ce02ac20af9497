#include <gtest/gtest.h>

#include "contract/child_program.h"
#include "contract/differences.h"
#include "contract/station.h"

int main(int argc, char** argv) {
    using namespace tillsetup::contract;
    if (const auto exitCode = runAsChild(programArguments(argc, argv))) {
        return *exitCode;
    }
    ::testing::InitGoogleTest(&argc, argv);
    // A listing is read by ctest's test discovery: only test names may appear in it.
    if (!GTEST_FLAG_GET(list_tests)) {
        printDifferences();
    }
    return RUN_ALL_TESTS();
}

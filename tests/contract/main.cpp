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
    printDifferences();
    return RUN_ALL_TESTS();
}

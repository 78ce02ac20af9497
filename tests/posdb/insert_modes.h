#pragma once

#include <gtest/gtest.h>

#include <string>

#include "posdb/insert_mode.h"

namespace tillsetup::testing {

// The copies' suites run once per way of sending rows: every rule must hold for all three.
inline auto everyInsertMode() {
    return ::testing::Values(InsertMode::Pulled, InsertMode::Batched, InsertMode::RowByRow);
}

inline std::string insertModeName(const ::testing::TestParamInfo<InsertMode>& info) {
    switch (info.param) {
        case InsertMode::Pulled:
            return "Pulled";
        case InsertMode::Batched:
            return "Batched";
        case InsertMode::RowByRow:
            break;
    }
    return "RowByRow";
}

}  // namespace tillsetup::testing

#pragma once

#include <gtest/gtest.h>

#include <string>

#include "posdb/insert_queue.h"

namespace tillsetup::testing {

// The copies' suites run once per way of sending rows: every rule must hold for both.
inline auto bothInsertModes() {
    return ::testing::Values(InsertMode::Batched, InsertMode::RowByRow);
}

inline std::string insertModeName(const ::testing::TestParamInfo<InsertMode>& info) {
    return info.param == InsertMode::Batched ? "Batched" : "RowByRow";
}

}  // namespace tillsetup::testing

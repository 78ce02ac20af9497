#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/temp_image.h"

namespace tillsetup::testing {

// A test suite that reads one folder tree, built by `build` once for the whole suite (building
// it takes seconds) and removed after the suite's last test.
template <void (*build)(const std::filesystem::path&)>
class SuiteTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = std::make_unique<TempDir>();
        build(tree_->path());
    }
    static void TearDownTestSuite() { tree_.reset(); }

    [[nodiscard]] static const std::filesystem::path& tree() { return tree_->path(); }

private:
    static inline std::unique_ptr<TempDir> tree_;
};

}  // namespace tillsetup::testing

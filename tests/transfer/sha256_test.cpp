/*
 * Writes known contents to a file in a temporary folder and compares sha256File's answer with
 * their well-known digests, written as 64 lower-case hex digits.
 */
#include "transfer/sha256.h"

#include <gtest/gtest.h>

#include "support/temp_image.h"

namespace tillsetup {
namespace {

TEST(Sha256Test, DigestsOfKnownContents) {
    const testing::TempDir dir;
    const struct {
        std::string content;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // Longer than one read buffer.
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        testing::writeFile(dir.path() / "f", c.content);
        EXPECT_EQ(sha256File(dir.path() / "f"), std::optional<std::string>(c.digest));
    }
    // A missing file answers nullopt, which stays distinct from the digest of an empty file in the
    // first row.
    EXPECT_EQ(sha256File(dir.path() / "missing"), std::nullopt);
}

}  // namespace
}  // namespace tillsetup

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/file_io.h"
#include "support/temp_image.h"

namespace tillsetup::platform {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// A link planted at a download's name, dangling or not, is refused and what it points to is
// neither created nor written.
TEST(NewFile, RefusesALinkPlantedAtItsName) {
    TempDir dir;
    const auto existing = dir.path() / "victim.txt";
    writeFile(existing, "untouched");
    const auto absent = dir.path() / "absent.txt";
    for (const auto& target : {existing, absent}) {
        SCOPED_TRACE(target.filename().string());
        const auto link = dir.path() / "firebird.zip";
        fs::remove(link);
        fs::create_symlink(target, link);
        EXPECT_THROW(NewFile{link}, std::runtime_error);
        EXPECT_TRUE(fs::is_symlink(link));
    }
    EXPECT_EQ(readFile(existing), "untouched");
    EXPECT_FALSE(fs::exists(absent));
}

// A closed file takes no more bytes and says why; closing again is harmless.
TEST(NewFile, WritesAndClosesOnce) {
    TempDir dir;
    const auto file = dir.path() / "firebird.zip";
    NewFile created(file);
    EXPECT_TRUE(created.write("PK"));
    EXPECT_TRUE(created.close());
    EXPECT_TRUE(created.close());
    EXPECT_FALSE(created.write("more"));
    EXPECT_FALSE(created.error().empty());
    EXPECT_EQ(readFile(file), "PK");
}

}  // namespace
}  // namespace tillsetup::platform

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/paths.h"
#include "support/temp_image.h"

namespace tillsetup::platform {
namespace {

// Only a backslash counts as the ending: a final slash gets one added, and an empty path becomes a
// lone backslash.
TEST(PathText, WithFinalBackslash) {
    EXPECT_EQ(withFinalBackslash("C:\\W"), "C:\\W\\");
    EXPECT_EQ(withFinalBackslash("C:\\W\\"), "C:\\W\\");
    EXPECT_EQ(withFinalBackslash(""), "\\");
    EXPECT_EQ(withFinalBackslash("C:/W/"), "C:/W/\\");
}

TEST(PathText, TempFolderEndsWithBackslashInsideTheImage) {
    testing::TempImage image;
    const std::string temp = tempFolder(image.os().folders());
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '\\');
    EXPECT_TRUE(std::filesystem::is_directory(image.host(temp)));
}

// Folders whose temporary folder is as long as the test makes it.
class LongTemp : public Folders {
public:
    explicit LongTemp(std::string temp) : temp_(std::move(temp)) {}
    [[nodiscard]] std::string tempDir() const override { return temp_; }
    [[nodiscard]] std::string userProfileDir() const override { return {}; }
    [[nodiscard]] std::string shellFolder(ShellFolder) const override { return {}; }

private:
    std::string temp_;
};

TEST(PathText, TempFolderIsCutAsGetTempPathsBufferCutsIt) {
    const std::string fits = "C:\\" + std::string(254, 'a') + "\\";  // 259 characters
    EXPECT_EQ(tempFolder(LongTemp(fits)), fits);
    // These 304 characters come back as the first 259, and the cut takes the final backslash with
    // it, so a caller cannot count on one here.
    const std::string tooLong = "C:\\" + std::string(300, 'a') + "\\";
    EXPECT_EQ(tempFolder(LongTemp(tooLong)), tooLong.substr(0, 259));
}

}  // namespace
}  // namespace tillsetup::platform

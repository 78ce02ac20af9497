/*
 * Checks where the platform layer places the temporary folder and the user's shell folders. Paths
 * are compared as Windows text without regard to case, against the profile folder the same layer
 * reports; the temporary folder must also exist on the host. One test changes a shell folder in
 * the registry and expects the lookup to follow.
 */
#include "contract/contract_test.h"
#include "platform/text_case.h"

namespace tillsetup::contract {
namespace {

using platform::ShellFolder;
using platform::startsWithNoCase;

class Folders : public ContractTest {};

TEST_F(Folders, TempDirIsAnExistingFolderOfTheUsersProfile) {
    const std::string temp = os().folders().tempDir();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '\\');
    // The added backslash makes this a test for a folder below the profile: without it
    // C:\Users\pos2\Temp would pass for the profile C:\Users\pos.
    EXPECT_TRUE(startsWithNoCase(temp, os().folders().userProfileDir() + "\\")) << temp;
    EXPECT_TRUE(std::filesystem::is_directory(station->host(temp))) << temp;
}

TEST_F(Folders, TempDirIsAppDataLocalTemp) {
    CONTRACT_UNLESS_WINE_GAP();
    const std::string user = os().systemInfo().userName();
    EXPECT_TRUE(platform::equalsNoCase(os().folders().tempDir(),
                                       "C:\\Users\\" + user + "\\AppData\\Local\\Temp\\"))
        << os().folders().tempDir();
}

// Shell folders come without a trailing backslash, unlike tempDir(), so callers have to add one
// before a file name.
TEST_F(Folders, ShellFoldersAreFoldersOfTheUsersProfile) {
    const std::string profile = os().folders().userProfileDir() + "\\";
    const struct {
        ShellFolder folder;
        const char* name;
    } rows[] = {{ShellFolder::Desktop, "Desktop"},
                {ShellFolder::StartMenu, "Start Menu"},
                {ShellFolder::Programs, "Programs"},
                {ShellFolder::AppData, "AppData"},
                {ShellFolder::Personal, "Personal"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = os().folders().shellFolder(row.folder);
        // Ends the test on an empty result, since back() on an empty string is undefined.
        ASSERT_FALSE(folder.empty());
        EXPECT_NE(folder.back(), '\\');
        EXPECT_TRUE(startsWithNoCase(folder, profile)) << folder;
    }
    EXPECT_TRUE(startsWithNoCase(os().folders().shellFolder(ShellFolder::Programs),
                                 os().folders().shellFolder(ShellFolder::StartMenu) + "\\"));
}

// The value is written first and looked up afterwards, and it lies on another drive, so it cannot
// be mistaken for a default below the profile.
TEST_F(Folders, ImageShellFoldersAreItsShellFoldersValues) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    ASSERT_TRUE(os().registry().writeString(
        platform::RegistryRoot::CurrentUser,
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Desktop",
        "D:\\Bureau"));
    EXPECT_EQ(os().folders().shellFolder(ShellFolder::Desktop), "D:\\Bureau");
}

}  // namespace
}  // namespace tillsetup::contract

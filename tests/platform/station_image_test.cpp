/*
 * Tests how the station image maps Windows paths to host files and back, together with its short
 * names, standard folders and registry. Each drive is a folder with a lower-case letter below
 * drives, and the tests create files there directly and then ask through image.os(). The common
 * theme is letter case: Windows names match without it, while the host file system keeps names
 * that differ only in case apart.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using testing::TempImage;
using testing::writeFile;

// GoogleTest builds a new fixture for each test, so files made by one test are not seen by
// another.
class StationImagePaths : public ::testing::Test {
protected:
    TempImage image;
    std::filesystem::path drives() const { return image.root() / "drives"; }
};

TEST_F(StationImagePaths, MapsDrivesAndMatchesExistingComponentsWithoutCase) {
    writeFile(drives() / "c/Work/FireBird25.zip", "x");
    // This longer neighbour makes sure that a whole component is compared and not just its
    // beginning.
    writeFile(drives() / "c/Work/firebird25.ZIP.bak", "y");
    std::filesystem::create_directories(drives() / "d/Data");

    // Existing parts take their spelling from disk and the rest stays as typed: in
    // D:\data\new\file.txt only data becomes Data. The folder sub need not exist, because ".." is
    // resolved in the text. A leading backslash means the current drive, but a leading slash means
    // a host path, in which backslashes are turned round.
    const struct {
        const char* windows;
        std::filesystem::path expected;
    } cases[] = {
        {"C:\\Work\\FireBird25.zip", drives() / "c/Work/FireBird25.zip"},
        {"c:\\work\\firebird25.zip", drives() / "c/Work/FireBird25.zip"},
        {"C:/WORK/FIREBIRD25.ZIP", drives() / "c/Work/FireBird25.zip"},
        {"D:\\data\\new\\file.txt", drives() / "d/Data/new/file.txt"},
        {"C:\\Work\\.\\sub\\..\\FireBird25.zip", drives() / "c/Work/FireBird25.zip"},
        {"C:\\", drives() / "c"},
        {"\\Work\\firebird25.zip", drives() / "c/Work/FireBird25.zip"},
        {"/usr/lib/p7zip/7za", "/usr/lib/p7zip/7za"},
        {"/opt\\dir\\file", "/opt/dir/file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(image.os().paths().toHost(c.windows), c.expected) << c.windows;
    }
}

// Both folders can only exist side by side on a host file system that respects case.
TEST_F(StationImagePaths, ExactMatchWinsOverAnotherCase) {
    std::filesystem::create_directories(drives() / "c/data");
    std::filesystem::create_directories(drives() / "c/DATA");
    EXPECT_EQ(image.os().paths().toHost("C:\\DATA"), drives() / "c/DATA");
    EXPECT_EQ(image.os().paths().toHost("C:\\data"), drives() / "c/data");
}

TEST_F(StationImagePaths, RefusesWhatCannotBePlacedNamingThePath) {
    // Refused are network paths, relative paths, the empty path and climbing above the drive root.
    // In C:\a\..\..\x the first ".." cancels a and the second would leave the drive.
    for (const char* bad : {"\\\\server\\share\\file", "//server/share", "relative\\file.txt",
                            "C:\\..\\..\\etc\\passwd", "C:\\a\\..\\..\\x", ""}) {
        // Caught by hand because the message is checked too, and EXPECT_THROW does not hand over
        // the exception.
        try {
            (void)image.os().paths().toHost(bad);
            ADD_FAILURE() << "mapped " << bad;
        } catch (const platform::PathError& e) {
            // An empty string is found in every message, so the search would prove nothing for it.
            if (*bad != '\0') {
                EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
            }
        }
    }
}

TEST_F(StationImagePaths, MapsBackToWindowsPaths) {
    const auto& paths = image.os().paths();
    EXPECT_EQ(paths.toWindows(drives() / "c/Program Files/Firebird"),
              "C:\\Program Files\\Firebird");
    // The root of a drive keeps its final backslash, and a path outside the drives comes back
    // unchanged.
    EXPECT_EQ(paths.toWindows(drives() / "x"), "X:\\");
    EXPECT_EQ(paths.toWindows("/usr/lib"), "/usr/lib");
}

TEST_F(StationImagePaths, ShortNamesAreTheLongNamesOfExistingPaths) {
    writeFile(drives() / "c/Program Files/Corvane Tillora/orvacaisse.exe", "x");
    // An existing path comes back exactly as typed, even in its case. A missing one gives an empty
    // string, and so does a network path, for which toHost throws.
    const struct {
        const char* windows;
        const char* shortName;
    } cases[] = {
        {"C:\\Program Files\\Corvane Tillora", "C:\\Program Files\\Corvane Tillora"},
        {"c:\\program files\\corvane tillora\\ORVACAISSE.EXE",
         "c:\\program files\\corvane tillora\\ORVACAISSE.EXE"},
        {"C:\\Program Files\\Missing Folder", ""},
        {"\\\\server\\share", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(image.os().paths().shortPathName(c.windows), c.shortName) << c.windows;
    }
}

TEST_F(StationImagePaths, FoldersLieInsideTheImage) {
    auto& os = image.os();
    const std::string temp = os.folders().tempDir();
    EXPECT_EQ(temp, "C:\\Users\\Kassa\\AppData\\Local\\Temp\\");
    EXPECT_TRUE(std::filesystem::is_directory(os.paths().toHost(temp)));
    for (const auto folder : {platform::ShellFolder::Desktop, platform::ShellFolder::StartMenu,
                              platform::ShellFolder::Programs, platform::ShellFolder::AppData}) {
        const std::string windows = os.folders().shellFolder(folder);
        // An empty path would make toHost throw below, so the test stops here with a clear failure
        // instead.
        ASSERT_FALSE(windows.empty());
        EXPECT_TRUE(std::filesystem::is_directory(os.paths().toHost(windows))) << windows;
    }
    EXPECT_EQ(os.systemInfo().computerName(), "TILL01");
    EXPECT_GE(os.systemInfo().processorCount(), 1U);
}

TEST_F(StationImagePaths, RegistryValuesMatchWithoutCase) {
    auto& registry = image.os().registry();
    ASSERT_TRUE(registry.writeString(platform::RegistryRoot::LocalMachine,
                                     "SOFTWARE\\Firebird Project\\Firebird Server\\Instances",
                                     "DefaultInstance", "C:\\Program Files\\Firebird\\"));
    // Key and value name match without case, while the data comes back as written, with its final
    // backslash. The other root must not see the value.
    EXPECT_EQ(registry.readString(platform::RegistryRoot::LocalMachine,
                                  "software\\firebird project\\firebird server\\instances",
                                  "defaultinstance"),
              "C:\\Program Files\\Firebird\\");
    EXPECT_FALSE(registry.readString(platform::RegistryRoot::CurrentUser,
                                     "SOFTWARE\\Firebird Project\\Firebird Server\\Instances",
                                     "DefaultInstance"));
}

}  // namespace
}  // namespace tillsetup

/*
 * Checks shortcut creation and two folder helpers against a temporary station image. Each test
 * that touches an image builds its own TempImage, hands its `os()` to the function under test, and
 * then looks at the outcome through host paths or by loading the link again. Windows paths go
 * through `image.host()` before the host file system sees them. Some tests rewrite the image's
 * `registry.ini` to change which shell folders are known.
 */
#include "posconfig/shortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "posconfig/work_folders.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

namespace fs = std::filesystem;
using testing::TempImage;
using testing::writeFile;

// The folder constants end in a backslash because the tests append the link's file name directly.
const std::string kDesktop = "C:\\Users\\Kassa\\Desktop\\";
const std::string kStartMenu =
    "C:\\Users\\Kassa\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\";
const std::string kQuickLaunch =
    "C:\\Users\\Kassa\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\";

// Looks at one level and counts regular files only, so subfolders do not disturb the count.
std::size_t filesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::count_if(fs::directory_iterator(folder), fs::directory_iterator(),
                      [](const auto& entry) { return entry.is_regular_file(); }));
}

// Loads the link back through the image, so its content is compared as well as its presence. The
// ASSERT leaves only this helper: the calling test goes on with its next folder.
void expectLink(TempImage& image, const std::string& file, const std::string& target,
                const std::string& folder) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(fs::exists(image.host(file)));
    const platform::ShellLink link = image.os().shellLinks().load(file);
    EXPECT_EQ(link.target, target);
    EXPECT_EQ(link.workingDirectory, folder);
}

TEST(createShortcuts, LinksOnDesktopStartMenuAndQuickLaunchReplacedOnASecondRun) {
    TempImage image;
    ASSERT_TRUE(createShortcuts(image.os(), "C:\\Tillora\\orvacaisse.exe", "Tillora"));
    for (const auto& folder : {kDesktop, kStartMenu, kQuickLaunch}) {
        expectLink(image, folder + "Tillora.lnk", "C:\\Tillora\\orvacaisse.exe", "C:\\Tillora\\");
    }

    // The name now differs from the first run in case only. Finding one file per folder with the
    // new target shows that the old link was replaced, not joined by a second one.
    ASSERT_TRUE(createShortcuts(image.os(), "D:\\Kassa\\orvacaisse.exe", "tillora"));
    for (const auto& folder : {kDesktop, kStartMenu, kQuickLaunch}) {
        expectLink(image, folder + "Tillora.lnk", "D:\\Kassa\\orvacaisse.exe", "D:\\Kassa\\");
        EXPECT_EQ(filesIn(image.host(folder)), 1u) << folder;
    }
}

// A missing Quick Launch folder is no failure: the call still returns true, the other two links
// are made, and the folder is not created.
TEST(createShortcuts, MissingQuickLaunchFolderLeavesThatLinkOut) {
    TempImage image;
    fs::remove_all(image.host(kQuickLaunch));
    EXPECT_TRUE(createShortcuts(image.os(), "C:\\Tillora\\orvacaisse.exe", "Tillora"));
    expectLink(image, kDesktop + "Tillora.lnk", "C:\\Tillora\\orvacaisse.exe", "C:\\Tillora\\");
    expectLink(image, kStartMenu + "Tillora.lnk", "C:\\Tillora\\orvacaisse.exe", "C:\\Tillora\\");
    EXPECT_FALSE(fs::exists(image.host(kQuickLaunch)));
}

// Without an application-data folder the Quick Launch path starts at the root of the drive.
TEST(createShortcuts, EmptyAppDataPutsQuickLaunchAtTheDriveRoot) {
    TempImage image;
    // An empty registry leaves every shell folder unknown. The Quick Launch folder must be made by
    // hand below, since a link is left out where its folder is missing.
    writeFile(image.root() / "registry.ini", "");
    fs::create_directories(image.host("C:\\Microsoft\\Internet Explorer\\Quick Launch"));
    EXPECT_TRUE(createShortcuts(image.os(), "C:\\Tillora\\orvacaisse.exe", "Tillora"));
    expectLink(image, "C:\\Microsoft\\Internet Explorer\\Quick Launch\\Tillora.lnk",
               "C:\\Tillora\\orvacaisse.exe", "C:\\Tillora\\");
    // The desktop and Start Menu are unknown without the shell folders: no link at C:\.
    EXPECT_FALSE(fs::exists(image.host("C:\\Tillora.lnk")));
}

TEST(appDataFolder, ReadsTheShellFolderOrGivesEmptyText) {
    TempImage image;
    EXPECT_EQ(appDataFolder(image.os()), "C:\\Users\\Kassa\\AppData\\Roaming");

    // The tool changes the registry from another process, so the next read must pick up the new
    // value. Single quotes keep the shell from touching the backslashes and blanks.
    const std::string command = std::string(TILLSETUP_IMAGE_TOOL) + " --image '" +
                                image.root().string() +
                                "' reg set 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                                "Explorer\\Shell Folders' AppData 'D:\\Profiles\\Kassa'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(appDataFolder(image.os()), "D:\\Profiles\\Kassa");

    // First the key exists without an AppData value, then the key itself is gone; both give empty
    // text.
    writeFile(image.root() / "registry.ini",
              "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell "
              "Folders]\nDesktop=C:\\Users\\Kassa\\Desktop\n");
    EXPECT_EQ(appDataFolder(image.os()), "");
    writeFile(image.root() / "registry.ini", "");
    EXPECT_EQ(appDataFolder(image.os()), "");
}

TEST(workFolder, IsCreatedUnderTheTemporaryFolder) {
    TempImage image;
    const std::string workFolder = workFolderPath(image.os());
    EXPECT_EQ(workFolder, "C:\\Users\\Kassa\\AppData\\Local\\Temp\\tillsetup\\");
    EXPECT_TRUE(makeWorkFolder(workFolder, image.os()));
    EXPECT_TRUE(fs::is_directory(image.host(workFolder)));
    EXPECT_TRUE(makeWorkFolder(workFolder, image.os()));  // already there

    // A plain file where a parent folder belongs makes it impossible to create the path below it.
    fs::remove_all(image.host("C:\\Users\\Kassa\\AppData\\Local"));
    writeFile(image.host("C:\\Users\\Kassa\\AppData\\Local"), "a file in the way");
    EXPECT_FALSE(makeWorkFolder(workFolder, image.os()));
}

// The text is cut after the last backslash or, without one, after the drive's colon; with neither,
// nothing is left.
TEST(folderOf, KeepsTheFinalBackslash) {
    EXPECT_EQ(folderOf("C:\\Tillora\\orvacaisse.exe"), "C:\\Tillora\\");
    EXPECT_EQ(folderOf("C:orvacaisse.exe"), "C:");
    EXPECT_EQ(folderOf("orvacaisse.exe"), "");
}

}  // namespace
}  // namespace tillsetup

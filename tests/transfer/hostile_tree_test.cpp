/*
 * Plants symbolic links and odd names in a temporary image, then runs unzipArchive, copyFolder and
 * clearOldPosFolder over them. On the host a backslash is an ordinary character, so one file name
 * can read as a Windows path with parent steps. Each test ends by checking a separate folder
 * outside the image, which the planted links point to.
 */
#include <gtest/gtest.h>

#include "support/make_zip.h"
#include "support/recording_view.h"
#include "support/temp_image.h"
#include "transfer/clear_old_pos_folder.h"
#include "transfer/copy_dir.h"
#include "transfer/sha256.h"
#include "transfer/unzip_archive.h"
#include "transfer_fixture.h"

namespace tillsetup {
namespace {

namespace fs = std::filesystem;
using testing::filesBelow;
using testing::makeZip;
using testing::readFile;
using testing::writeFile;

// Hostile trees, as an archive or a planted link can leave them in the station's folders: what
// the wizard copies and deletes stays in the folders it was given, and host files outside the
// image are never read through a link nor touched.
class HostileTreeTest : public ::testing::Test {
protected:
    void SetUp() override { writeFile(outside.path() / "secret.txt", "host file"); }
    [[nodiscard]] const platform::Paths& paths() { return image.os().paths(); }
    // Comparing the full set of names catches added and deleted files; comparing the text catches
    // an overwrite.
    void expectOutsideUntouched() {
        EXPECT_EQ(filesBelow(outside.path()), (std::set<std::string>{"secret.txt"}));
        EXPECT_EQ(readFile(outside.path() / "secret.txt"), "host file");
    }

    testing::TempDir outside;
    testing::TempImage image;
};

TEST_F(HostileTreeTest, ArchiveEntriesCannotLeaveTheProgramFolder) {
    const std::string work = "C:\\Work\\";
    const auto host = image.host(work);
    fs::create_directories(host);
    fs::copy_file("/usr/lib/p7zip/7za", host / "7za.exe");
    // The last field marks a link, whose second field is then the target instead of the content.
    // Two steps up from C:\Work\tillora, or from C:\Program Files\Tillora, is C:\, so the second
    // entry aims at C:\Windows\System32 from either folder.
    makeZip(host / "pos.zip",
            {{"tillora/orvacaisse.exe", "program", false},
             {"tillora/..\\..\\Windows\\System32\\fbclient.dll", "planted library", false},
             {"tillora/secret", (outside.path() / "secret.txt").string(), true}});
    Settings settings;
    // Computed from the copied file, so the test does not depend on which 7-Zip build the host
    // has.
    settings.TrustedDigests = {*sha256File(host / "7za.exe")};
    testing::RecordingView view;
    EXPECT_TRUE(unzipArchive(image.os(), view, settings, "pos.zip", work, work));
    // Asserted because the copy below proves nothing about links unless one was really unpacked.
    ASSERT_TRUE(fs::is_symlink(host / "tillora" / "secret"));  // as 7-Zip unpacks it here

    const CopyOutcome copied =
        copyFolder(paths(), work + "tillora", "C:\\Program Files\\Tillora\\");
    EXPECT_FALSE(copied);
    EXPECT_EQ(copied.why(),
              "C:\\Work\\tillora\\..\\..\\Windows\\System32\\fbclient.dll: not a plain file name");
    // A failed copy is not rolled back: the plain program file stays in the destination, while the
    // link and the backslash name are absent.
    EXPECT_EQ(filesBelow(image.host("C:\\Program Files")),
              (std::set<std::string>{"Tillora/orvacaisse.exe"}));
    EXPECT_FALSE(fs::exists(image.host("C:\\Windows\\System32\\fbclient.dll")));
    expectOutsideUntouched();
}

TEST_F(HostileTreeTest, CopiesDoNotWriteThroughLinksInTheDestination) {
    writeFile(image.host("C:\\Src\\data\\secret.txt"), "overwritten");
    writeFile(image.host("C:\\Src\\note.txt"), "overwritten");
    const auto dest = image.host("C:\\Dest");
    fs::create_directories(dest);
    fs::create_directory_symlink(outside.path(), dest / "data");
    fs::create_symlink(outside.path() / "secret.txt", dest / "note.txt");
    const CopyOutcome copied = copyFolder(paths(), "C:\\Src", "C:\\Dest");
    EXPECT_FALSE(copied);
    EXPECT_EQ(copied.why(), "C:\\Dest\\data: a link or a name leading elsewhere is in the way");
    expectOutsideUntouched();
}

TEST_F(HostileTreeTest, ClearingTheOldPosFolderDeletesLinksNotWhatTheyNameAndEnds) {
    const auto old = image.host("C:\\corvane\\tillora");
    writeFile(old / "orvacaisse.exe", "x");
    writeFile(image.host("C:\\corvane\\keep.txt"), "x");
    // A single host file inside the old folder. Joined as a Windows path, its name would lead to
    // C:\corvane\keep.txt, the neighbour that must survive.
    writeFile(old / "..\\keep.txt", "a host name with a backslash");
    fs::create_directory_symlink(outside.path(), old / "away");
    fs::create_symlink(outside.path() / "secret.txt", old / "secret.txt");
    // Both links point back to their own folder, so a walk that followed them could go loop1,
    // loop2, loop1 and so on, with two choices at each level.
    fs::create_directory_symlink(".", old / "loop1");
    fs::create_directory_symlink(".", old / "loop2");
    clearOldPosFolder(paths());
    // The backslash name is left in place rather than resolved, so the old folder itself remains
    // too.
    EXPECT_EQ(testing::namesIn(old), (std::set<std::string>{"..\\keep.txt"}));
    EXPECT_TRUE(fs::exists(image.host("C:\\corvane\\keep.txt")));
    expectOutsideUntouched();
}

}  // namespace
}  // namespace tillsetup

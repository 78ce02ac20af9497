/*
 * Checks three file utilities against a temporary station image: copying a folder tree, emptying
 * the old POS folder and mapping the host of a database location. The tests set files up through
 * host paths but call the utilities with Windows paths, so the translation between the two is
 * exercised as well. Results are read back from the host's file system. Copy failures are compared
 * down to the exact path and wording.
 */
#include <gtest/gtest.h>

#include "support/temp_image.h"
#include "transfer/clear_old_pos_folder.h"
#include "transfer/convert_domain.h"
#include "transfer/copy_dir.h"
#include "transfer_fixture.h"

namespace tillsetup {
namespace {

using testing::filesBelow;
using testing::readFile;
using testing::writeFile;
namespace fs = std::filesystem;

class FileUtilitiesTest : public ::testing::Test {
protected:
    [[nodiscard]] const platform::Paths& paths() { return image.os().paths(); }
    testing::TempImage image;
};

TEST_F(FileUtilitiesTest, CopyDirCopiesFilesAndSubFoldersIntoNewFolders) {
    const auto src = image.host("C:\\Work\\tillora");
    writeFile(src / "orvacaisse.exe", "program");
    writeFile(src / "data" / "read me.txt", "notes");
    // The length is given because the content starts with a zero byte; without it the string would
    // end there and be empty.
    writeFile(src / "data" / "deep" / "x.bin", std::string("\0\1\2", 3));
    fs::create_directories(src / "empty");
    // The second pass copies onto what the first one left, so existing files and folders must not
    // make the copy fail. The two spellings cover blanks around the path and a backslash at its
    // end.
    for (const char* from : {"  C:\\Work\\tillora  ", "C:\\Work\\tillora\\"}) {
        SCOPED_TRACE(from);
        EXPECT_TRUE(copyFolder(paths(), from, "C:\\Program Files\\Tillora POS\\bin"));
        const auto dest = image.host("C:\\Program Files\\Tillora POS\\bin");
        EXPECT_EQ(filesBelow(dest), filesBelow(src));
        // An empty folder has no file to show for itself in the list of files, so it is checked on
        // its own.
        EXPECT_TRUE(fs::is_directory(dest / "empty"));
        EXPECT_EQ(readFile(dest / "data" / "deep" / "x.bin"), std::string("\0\1\2", 3));
    }
}

TEST_F(FileUtilitiesTest, CopyDirReplacesFilesAndMeetsFoldersWithoutRegardToCase) {
    writeFile(image.host("C:\\Src\\data\\one.txt"), "new");
    writeFile(image.host("C:\\Dest\\DATA\\ONE.TXT"), "old content");
    EXPECT_TRUE(copyFolder(paths(), "C:\\Src", "C:\\Dest"));
    // A single entry in the old spelling shows that data\one.txt went into DATA\ONE.TXT and that
    // no second folder or file was made beside it, as a host file system that tells case apart
    // would allow.
    EXPECT_EQ(filesBelow(image.host("C:\\Dest")), (std::set<std::string>{"DATA/ONE.TXT"}));
    EXPECT_EQ(readFile(image.host("C:\\Dest\\DATA\\ONE.TXT")), "new");
}

TEST_F(FileUtilitiesTest, CopyDirNamesTheFirstFileThatCouldNotBeCopiedAndWhy) {
    writeFile(image.host("C:\\Src\\a.txt"), "a");
    writeFile(image.host("C:\\Src\\sub\\b.txt"), "b");
    writeFile(image.host("C:\\Src\\z.txt"), "z");
    // Two obstacles of opposite kinds: here a file has the name of a folder to be made, and in
    // C:\Full a folder has the name of a file to be copied.
    writeFile(image.host("C:\\Dest\\sub"), "a file where the folder should go");
    fs::create_directories(image.host("C:\\Full\\z.txt"));
    const struct {
        const char* from;
        const char* to;
        const char* failedPath;
        const char* error;
    } cases[] = {
        {"C:\\Missing", "C:\\Dest", "C:\\Missing\\", "the folder is missing"},
        {"C:\\Src", "C:\\Dest", "C:\\Dest\\sub", "a file is where the folder should go"},
        {"C:\\Src", "C:\\Full", "C:\\Full\\z.txt", "a folder is where the file should go"},
        {"C:\\Src", "\\\\server\\share", "\\\\server\\share",
         "Network (UNC) paths are not supported on the station image: \\\\server\\share"},
    };
    for (const auto& c : cases) {
        const CopyOutcome outcome = copyFolder(paths(), c.from, c.to);
        EXPECT_FALSE(outcome) << c.to;
        EXPECT_EQ(outcome.failedPath, c.failedPath);
        EXPECT_EQ(outcome.error, c.error) << c.failedPath;
        EXPECT_EQ(outcome.why(), std::string(c.failedPath) + ": " + c.error);
    }
    // What could be copied was.
    EXPECT_EQ(readFile(image.host("C:\\Dest\\a.txt")), "a");
    // Dest could not take sub and still has z.txt; Full could not take z.txt and still has
    // sub\b.txt. One blocked entry must not cost the others.
    EXPECT_EQ(readFile(image.host("C:\\Dest\\z.txt")), "z");
    EXPECT_EQ(readFile(image.host("C:\\Full\\a.txt")), "a");
    EXPECT_EQ(readFile(image.host("C:\\Full\\sub\\b.txt")), "b");
}

TEST_F(FileUtilitiesTest, ClearOldPosFolderDeletesTheFilesAndKeepsTheFolders) {
    const auto old = image.host("C:\\corvane\\tillora");
    writeFile(old / "orvacaisse.exe", "x");
    writeFile(old / ".hidden", "x");
    writeFile(old / "data" / "TILLORA.FDB", "x");
    writeFile(old / "data" / "sub" / "deep.txt", "x");
    // Lies beside the folder to be cleared, one level up, and shows that the deletion stays inside
    // it.
    writeFile(image.host("C:\\corvane\\keep.txt"), "x");
    clearOldPosFolder(paths());
    EXPECT_TRUE(filesBelow(old).empty());
    EXPECT_TRUE(fs::is_directory(old / "data" / "sub"));
    EXPECT_TRUE(fs::exists(image.host("C:\\corvane\\keep.txt")));
}

TEST_F(FileUtilitiesTest, ClearOldPosFolderWithoutTheFolderDoesNothing) {
    writeFile(image.host("C:\\corvane\\keep.txt"), "x");
    EXPECT_NO_THROW(clearOldPosFolder(paths()));
    EXPECT_TRUE(fs::exists(image.host("C:\\corvane\\keep.txt")));
}

TEST_F(FileUtilitiesTest, ConvertDomainMapsTheHostOfADatabaseLocation) {
    const std::string work = "C:\\Temp\\tillsetup\\";
    // Only the text before the first colon is the host. With srv1=srv2, "srv1:d:\data\pos.fdb"
    // gives "srv2:d:\data\pos.fdb": the drive's own colon and the rest of the path stay as they
    // are. Input without a colon has no host and comes back unchanged.
    const struct {
        const char* name;
        const char* mapping;  // nullptr: no serveurs.cfg
        const char* input;
        const char* output;
    } cases[] = {
        {"no mapping file", nullptr, "srv1:d:\\data\\pos.fdb", "srv1:d:\\data\\pos.fdb"},
        {"mapped", "[SRV]\nsrv1=srv2\n", "srv1:d:\\data\\pos.fdb", "srv2:d:\\data\\pos.fdb"},
        {"no entry", "[SRV]\nother=srv2\n", "srv1:d:\\data\\pos.fdb", "srv1:d:\\data\\pos.fdb"},
        {"no colon", "[SRV]\nsrv1=srv2\n", "srv1", "srv1"},
        {"section and key in other case", "[srv]\r\nSRV1 = srv2\r\n", "srv1:/db/pos.fdb",
         "srv2:/db/pos.fdb"},
        {"quoted value", "[SRV]\nsrv1=\"srv2\"\n", "srv1:pos", "srv2:pos"},
        {"host inside the path is kept", "[SRV]\nsrv1=srv2\n", "srv1:d:\\srv1\\pos.fdb",
         "srv2:d:\\srv1\\pos.fdb"},
        {"other section ignored", "[OTHER]\nsrv1=srv2\n", "srv1:pos", "srv1:pos"},
        {"empty host", "[SRV]\n=srv2\n", ":pos", ":pos"},
        // Read as Windows reads it: the first [SRV] only, and "#" starts no comment.
        {"first of two sections", "[SRV]\nother=x\n[SRV]\nsrv1=srv2\n", "srv1:pos", "srv1:pos"},
        {"hash is part of the name", "[SRV]\n#srv1=srv2\n", "#srv1:pos", "srv2:pos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = image.host(work + "serveurs.cfg");
        // Takes away the mapping of the case before, so that a case without a mapping really has
        // none. Removing a file that is not there is no error.
        fs::remove(file);
        if (c.mapping != nullptr) {
            writeFile(file, c.mapping);
        }
        EXPECT_EQ(convertDomain(paths(), work, c.input), c.output);
    }
}

}  // namespace
}  // namespace tillsetup

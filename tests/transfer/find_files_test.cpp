/*
 * Checks the file finder's listing on a real folder tree: which entries the attributes and the
 * filter let through, their order, the counts and sizes, the events and the abort flag. A test
 * sets a finder up, calls run() and compares the full paths it collected, order included. The
 * fixture gives the FileFinderTest cases one shared tree with known sizes; the two tests on name
 * order and on links build their own. The abort flag outlives a run, so a finder that was stopped
 * has to be reset before it lists again.
 */
#include "transfer/find_files.h"

#include <gtest/gtest.h>

#include "support/temp_image.h"

namespace tillsetup {
namespace {

using testing::writeFile;
namespace fs = std::filesystem;

// C:\Data with plain, hidden, read-only and extension-less files, plain, hidden and read-only
// folders, two levels deep.
class FileFinderTest : public ::testing::Test {
protected:
    // The content lengths matter, because tests add them up: the five files directly in Data have
    // 3, 1, 2, 4 and 5 bytes, 15 together. A leading dot makes an entry hidden, and missing write
    // permission makes it read-only.
    void SetUp() override {
        const auto data = image.host("C:\\Data");
        writeFile(data / "b.txt", "bbb");
        writeFile(data / "A.TXT", "a");
        writeFile(data / ".hidden.txt", "hh");
        writeFile(data / "readonly.dat", "rrrr");
        writeFile(data / "README", "12345");
        writeFile(data / "sub1" / "one.txt", "0123456789");
        writeFile(data / "sub1" / "deeper" / "deep.txt", "deep...");
        writeFile(data / "sub2" / "two.log", "two...");
        writeFile(data / ".cache" / "c.txt", "c");
        writeFile(data / "locked" / "l.txt", "ll");
        fs::permissions(data / "readonly.dat",
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        // Comes after l.txt is written, since a folder without write permission takes no new files
        // from an ordinary user.
        fs::permissions(data / "locked",
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    void TearDown() override {
        // An ordinary user cannot delete l.txt while its folder is read-only. This runs before the
        // image member is destroyed, so the temporary folder can then be removed completely.
        fs::permissions(image.host("C:\\Data\\locked"), fs::perms::owner_write,
                        fs::perm_options::add);
    }

    testing::TempImage image;
    const std::string root = "C:\\Data\\";
};

TEST_F(FileFinderTest, StartsWithTheDocumentedDefaults) {
    const FileFinder finder(image.os().paths());
    EXPECT_EQ(finder.filter(), "*.*");
    EXPECT_EQ(searchMask(finder.attributes()), 39);
    EXPECT_FALSE(finder.recursive());
    EXPECT_TRUE(finder.startFolder().empty());
    EXPECT_TRUE(finder.files().empty());
    EXPECT_FALSE(finder.aborted());
}

TEST_F(FileFinderTest, DefaultsListEveryFileOfTheFolderButNoFolder) {
    FileFinder finder(image.os().paths());
    finder.setStartFolder("C:\\Data");
    finder.run();
    // Names are ordered without regard to case: README comes before readonly.dat because M
    // precedes O at the fifth letter. The sub-folders are missing because the default attributes
    // do not include Folder.
    EXPECT_EQ(finder.files(),
              (std::vector<std::string>{root + ".hidden.txt", root + "A.TXT", root + "b.txt",
                                        root + "README", root + "readonly.dat"}));
    EXPECT_EQ(finder.folderCount(), 0);
    EXPECT_EQ(finder.fileCount(), 5);
    EXPECT_EQ(finder.totalSize(), 2 + 1 + 3 + 5 + 4);
}

TEST_F(FileFinderTest, RecurseWalksTheTreeBreadthFirst) {
    FileFinder finder(image.os().paths());
    finder.setStartFolder("C:\\Data\\");
    finder.setRecursive(true);
    std::vector<std::string> visited;
    finder.setOnFolder(
        [&](FileFinder&, const std::string& path, bool&) { visited.push_back(path); });
    finder.run();
    // Breadth first means that sub2 comes before sub1\deeper, although deeper lies within sub1.
    // The paths handed to the event end in a backslash.
    EXPECT_EQ(visited,
              (std::vector<std::string>{root, root + ".cache\\", root + "locked\\", root + "sub1\\",
                                        root + "sub2\\", root + "sub1\\deeper\\"}));
    EXPECT_EQ(finder.files(), (std::vector<std::string>{
                                  root + ".hidden.txt", root + "A.TXT", root + "b.txt",
                                  root + "README", root + "readonly.dat", root + ".cache\\c.txt",
                                  root + "locked\\l.txt", root + "sub1\\one.txt",
                                  root + "sub2\\two.log", root + "sub1\\deeper\\deep.txt"}));
    EXPECT_EQ(finder.fileCount(), 10);
    // 15 bytes for Data itself, then one file each from .cache, locked, sub1, sub2 and deeper,
    // which makes 41.
    EXPECT_EQ(finder.totalSize(), 15 + 1 + 2 + 10 + 6 + 7);
}

TEST_F(FileFinderTest, FoldersCountAsFoldersOnlyWithTheDirectoryBitAlone) {
    FileFinder finder(image.os().paths());
    finder.setStartFolder("C:\\Data");
    // Adds Folder to the defaults instead of replacing them, so hidden entries are still found.
    auto attributes = finder.attributes();
    attributes.insert(FileAttribute::Folder);
    finder.setAttributes(attributes);
    finder.run();
    // Folders are sorted in among the files, not listed ahead of them. The nine entries are split
    // between the two counts below.
    EXPECT_EQ(finder.files(),
              (std::vector<std::string>{root + ".cache", root + ".hidden.txt", root + "A.TXT",
                                        root + "b.txt", root + "locked", root + "README",
                                        root + "readonly.dat", root + "sub1", root + "sub2"}));
    EXPECT_EQ(finder.folderCount(), 2);  // sub1, sub2
    EXPECT_EQ(finder.fileCount(), 7);    // the files, .cache (hidden) and locked (read-only)
}

TEST_F(FileFinderTest, MaskAndFilterSelectTheEntries) {
    using O = FileAttribute;
    // The filter ignores case, so "READ*" also finds readonly.dat. "?" stands for exactly one
    // character, so "?.txt" finds A.TXT and b.txt but not .hidden.txt. The names of a case stand
    // in the order the finder must give them.
    const struct {
        FileAttributes attributes;
        const char* filter;
        std::vector<std::string> names;
    } cases[] = {
        // Hidden entries need Hidden; read-only and archive entries are always found.
        {{O::ReadOnly, O::Archive}, "*.*", {"A.TXT", "b.txt", "README", "readonly.dat"}},
        {{}, "*.*", {"A.TXT", "b.txt", "README", "readonly.dat"}},
        {{O::Hidden}, "*.*", {".hidden.txt", "A.TXT", "b.txt", "README", "readonly.dat"}},
        {{O::Folder}, "sub*", {"sub1", "sub2"}},
        {{O::Hidden}, "*.txt", {".hidden.txt", "A.TXT", "b.txt"}},
        {{O::Hidden}, "?.txt", {"A.TXT", "b.txt"}},
        {{O::Hidden}, "READ*", {"README", "readonly.dat"}},
        {{O::Hidden}, "*.zip", {}},
    };
    for (const auto& c : cases) {
        // A new finder for each case, so that no filter or attribute is carried over from the one
        // before.
        FileFinder finder(image.os().paths());
        finder.setStartFolder("C:\\Data");
        finder.setAttributes(c.attributes);
        finder.setFilter(c.filter);
        finder.run();
        std::vector<std::string> expected;
        for (const auto& name : c.names) {
            expected.push_back(root + name);
        }
        EXPECT_EQ(finder.files(), expected)
            << "mask " << searchMask(c.attributes) << " " << c.filter;
    }
}

TEST_F(FileFinderTest, EventsFrameTheRunAndAbortStopsItUntilReset) {
    FileFinder finder(image.os().paths());
    finder.setStartFolder("C:\\Data");
    finder.setRecursive(true);
    std::vector<std::string> calls;
    finder.setBeforeRun(
        [&](FileFinder& s) { calls.push_back("before " + std::to_string(s.files().size())); });
    finder.setAfterRun(
        [&](FileFinder& s) { calls.push_back("after " + std::to_string(s.files().size())); });
    finder.setOnFolder([&](FileFinder&, const std::string& path, bool& abort) {
        // The event comes before the folder's entries are listed, so setting the flag at sub1
        // keeps one.txt out. That leaves 5 files from Data, 1 from .cache and 1 from locked.
        abort = path == root + "sub1\\";
    });
    finder.run();
    // Data, .cache and locked were listed; the walk stopped at sub1.
    EXPECT_EQ(finder.fileCount(), 7);
    EXPECT_TRUE(finder.aborted());
    // The list is still empty at the first event, and the closing event comes even when the run
    // was aborted.
    EXPECT_EQ(calls, (std::vector<std::string>{"before 0", "after 7"}));

    finder.setOnFolder(nullptr);
    // The flag from the first run is still set. This run therefore clears the old list and finds
    // nothing, even though no event asks it to stop any more.
    finder.run();
    EXPECT_TRUE(finder.files().empty());
    // With the flag taken back the same finder walks the whole tree again, all ten files of it.
    finder.setAborted(false);
    finder.run();
    EXPECT_EQ(finder.fileCount(), 10);
}

TEST_F(FileFinderTest, EmptyOrMissingDirectoryListsNothing) {
    for (const char* directory : {"", "C:\\Missing", "relative\\path"}) {
        FileFinder finder(image.os().paths());
        // An entry left from before shows that run() empties the list even when there is no folder
        // to read.
        finder.setFiles({"left over"});
        finder.setStartFolder(directory);
        finder.setRecursive(true);
        finder.run();
        EXPECT_TRUE(finder.files().empty()) << directory;
        EXPECT_EQ(finder.fileCount(), 0);
    }
}

// Compared by capitals, b counts as B and comes before Z, and both come before "[" and "_", whose
// codes lie between the capitals and the small letters. The accented names follow as ÉTA and ÉTÉ,
// since A precedes É.
TEST(TCVFindFileOrder, NamesComeInTheOrderOfTheirCapitalsAsOnNtfs) {
    testing::TempImage image;
    for (const char* name : {"_a", "Z", "b", "[x", "\xC3\xA9t\xC3\xA9", "\xC3\x89TA"}) {
        writeFile(image.host("C:\\Order") / name, "x");
    }
    FileFinder finder(image.os().paths());
    finder.setStartFolder("C:\\Order");
    finder.run();
    const std::string root = "C:\\Order\\";
    // By lower case "[x" and "_a" would come before "b" and "Z".
    EXPECT_EQ(finder.files(),
              (std::vector<std::string>{root + "b", root + "Z", root + "[x", root + "_a",
                                        root + "\xC3\x89TA", root + "\xC3\xA9t\xC3\xA9"}));
}

// Walks must stay in the tree they were given: links are entries, never folders to enter, and
// host names that no Windows path can hold are not seen at all.
TEST(TCVFindFileLinks, LinksAreListedAsEntriesAndNeverEntered) {
    // Declared before the image, so the link's target outside the tree exists for as long as the
    // image does.
    testing::TempDir outside;
    writeFile(outside.path() / "secret.txt", "host file");
    testing::TempImage image;
    const auto data = image.host("C:\\Data");
    writeFile(data / "real" / "a.txt", "a");
    fs::create_directory_symlink(outside.path(), data / "away");
    // This link leads back to Data itself, and the next one from real up to Data. A walk that
    // entered either would come round to the same folders again and again.
    fs::create_directory_symlink(".", data / "self1");
    fs::create_directory_symlink("..", data / "real" / "up");
    // On the host a backslash is an ordinary character, so this is one file in real with an odd
    // name. Read as a Windows path it would climb out of the folder, and it must be missing from
    // the list.
    writeFile(data / "real" / "..\\..\\escape.txt", "odd host name");
    FileFinder finder(image.os().paths());
    finder.setStartFolder("C:\\Data");
    finder.setRecursive(true);
    auto attributes = finder.attributes();
    attributes.insert(FileAttribute::Folder);
    finder.setAttributes(attributes);
    finder.run();
    const std::string root = "C:\\Data\\";
    EXPECT_EQ(finder.files(),
              (std::vector<std::string>{root + "away", root + "real", root + "self1",
                                        root + "real\\a.txt", root + "real\\up"}));
    // Only real counts; the three links point to folders but are not counted as such.
    EXPECT_EQ(finder.folderCount(), 1);
}

}  // namespace
}  // namespace tillsetup

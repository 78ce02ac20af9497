#include "transfer/find_files.h"

#include <gtest/gtest.h>

#include "support/temp_image.h"

namespace tillsetup {
namespace {

using testing::writeFile;
namespace fs = std::filesystem;

// C:\Data with plain, hidden, read-only and extension-less files, plain, hidden and read-only
// folders, two levels deep.
class TCVFindFileTest : public ::testing::Test {
protected:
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
        fs::permissions(data / "locked",
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    void TearDown() override {
        fs::permissions(image.host("C:\\Data\\locked"), fs::perms::owner_write,
                        fs::perm_options::add);
    }

    testing::TempImage image;
    const std::string P = "C:\\Data\\";
};

TEST_F(TCVFindFileTest, StartsWithTheDocumentedDefaults) {
    const TCVFindFile f(image.os().paths());
    EXPECT_EQ(f.Filter(), "*.*");
    EXPECT_EQ(searchMask(f.Attributes()), 39);
    EXPECT_FALSE(f.Recurse());
    EXPECT_TRUE(f.Directory().empty());
    EXPECT_TRUE(f.Files().empty());
    EXPECT_FALSE(f.Abort());
}

TEST_F(TCVFindFileTest, DefaultsListEveryFileOfTheFolderButNoFolder) {
    TCVFindFile f(image.os().paths());
    f.setDirectory("C:\\Data");
    f.Execute();
    EXPECT_EQ(f.Files(), (std::vector<std::string>{P + ".hidden.txt", P + "A.TXT", P + "b.txt",
                                                   P + "README", P + "readonly.dat"}));
    EXPECT_EQ(f.TotalDir(), 0);
    EXPECT_EQ(f.TotalFile(), 5);
    EXPECT_EQ(f.TotalSpace(), 2 + 1 + 3 + 5 + 4);
}

TEST_F(TCVFindFileTest, RecurseWalksTheTreeBreadthFirst) {
    TCVFindFile f(image.os().paths());
    f.setDirectory("C:\\Data\\");
    f.setRecurse(true);
    std::vector<std::string> visited;
    f.setOnNewPath([&](TCVFindFile&, const std::string& path, bool&) { visited.push_back(path); });
    f.Execute();
    EXPECT_EQ(visited, (std::vector<std::string>{P, P + ".cache\\", P + "locked\\", P + "sub1\\",
                                                 P + "sub2\\", P + "sub1\\deeper\\"}));
    EXPECT_EQ(f.Files(),
              (std::vector<std::string>{P + ".hidden.txt", P + "A.TXT", P + "b.txt", P + "README",
                                        P + "readonly.dat", P + ".cache\\c.txt",
                                        P + "locked\\l.txt", P + "sub1\\one.txt",
                                        P + "sub2\\two.log", P + "sub1\\deeper\\deep.txt"}));
    EXPECT_EQ(f.TotalFile(), 10);
    EXPECT_EQ(f.TotalSpace(), 15 + 1 + 2 + 10 + 6 + 7);
}

TEST_F(TCVFindFileTest, FoldersCountAsFoldersOnlyWithTheDirectoryBitAlone) {
    TCVFindFile f(image.os().paths());
    f.setDirectory("C:\\Data");
    auto attributes = f.Attributes();
    attributes.insert(TAttrOption::ffDirectory);
    f.setAttributes(attributes);
    f.Execute();
    EXPECT_EQ(f.Files(), (std::vector<std::string>{P + ".cache", P + ".hidden.txt", P + "A.TXT",
                                                   P + "b.txt", P + "locked", P + "README",
                                                   P + "readonly.dat", P + "sub1", P + "sub2"}));
    EXPECT_EQ(f.TotalDir(), 2);   // sub1, sub2
    EXPECT_EQ(f.TotalFile(), 7);  // the files, .cache (hidden) and locked (read-only)
}

TEST_F(TCVFindFileTest, MaskAndFilterSelectTheEntries) {
    using O = TAttrOption;
    const struct {
        TAttrOptions attributes;
        const char* filter;
        std::vector<std::string> names;
    } cases[] = {
        // Hidden entries need ffHidden; read-only and archive entries are always found.
        {{O::ffReadOnly, O::ffArchive}, "*.*", {"A.TXT", "b.txt", "README", "readonly.dat"}},
        {{}, "*.*", {"A.TXT", "b.txt", "README", "readonly.dat"}},
        {{O::ffHidden}, "*.*", {".hidden.txt", "A.TXT", "b.txt", "README", "readonly.dat"}},
        {{O::ffDirectory}, "sub*", {"sub1", "sub2"}},
        {{O::ffHidden}, "*.txt", {".hidden.txt", "A.TXT", "b.txt"}},
        {{O::ffHidden}, "?.txt", {"A.TXT", "b.txt"}},
        {{O::ffHidden}, "READ*", {"README", "readonly.dat"}},
        {{O::ffHidden}, "*.zip", {}},
    };
    for (const auto& c : cases) {
        TCVFindFile f(image.os().paths());
        f.setDirectory("C:\\Data");
        f.setAttributes(c.attributes);
        f.setFilter(c.filter);
        f.Execute();
        std::vector<std::string> expected;
        for (const auto& name : c.names) {
            expected.push_back(P + name);
        }
        EXPECT_EQ(f.Files(), expected) << "mask " << searchMask(c.attributes) << " " << c.filter;
    }
}

TEST_F(TCVFindFileTest, EventsFrameTheRunAndAbortStopsItUntilReset) {
    TCVFindFile f(image.os().paths());
    f.setDirectory("C:\\Data");
    f.setRecurse(true);
    std::vector<std::string> calls;
    f.setBeforeExecute(
        [&](TCVFindFile& s) { calls.push_back("before " + std::to_string(s.Files().size())); });
    f.setAfterExecute(
        [&](TCVFindFile& s) { calls.push_back("after " + std::to_string(s.Files().size())); });
    f.setOnNewPath(
        [&](TCVFindFile&, const std::string& path, bool& abort) { abort = path == P + "sub1\\"; });
    f.Execute();
    // Data, .cache and locked were listed; the walk stopped at sub1.
    EXPECT_EQ(f.TotalFile(), 7);
    EXPECT_TRUE(f.Abort());
    EXPECT_EQ(calls, (std::vector<std::string>{"before 0", "after 7"}));

    f.setOnNewPath(nullptr);
    f.Execute();
    EXPECT_TRUE(f.Files().empty());
    f.setAbort(false);
    f.Execute();
    EXPECT_EQ(f.TotalFile(), 10);
}

TEST_F(TCVFindFileTest, EmptyOrMissingDirectoryListsNothing) {
    for (const char* directory : {"", "C:\\Missing", "relative\\path"}) {
        TCVFindFile f(image.os().paths());
        f.setFiles({"left over"});
        f.setDirectory(directory);
        f.setRecurse(true);
        f.Execute();
        EXPECT_TRUE(f.Files().empty()) << directory;
        EXPECT_EQ(f.TotalFile(), 0);
    }
}

TEST(TCVFindFileOrder, NamesComeInTheOrderOfTheirCapitalsAsOnNtfs) {
    testing::TempImage image;
    for (const char* name : {"_a", "Z", "b", "[x", "\xC3\xA9t\xC3\xA9", "\xC3\x89TA"}) {
        writeFile(image.host("C:\\Order") / name, "x");
    }
    TCVFindFile f(image.os().paths());
    f.setDirectory("C:\\Order");
    f.Execute();
    const std::string P = "C:\\Order\\";
    // By lower case "[x" and "_a" would come before "b" and "Z".
    EXPECT_EQ(f.Files(), (std::vector<std::string>{P + "b", P + "Z", P + "[x", P + "_a",
                                                   P + "\xC3\x89TA", P + "\xC3\xA9t\xC3\xA9"}));
}

// Walks must stay in the tree they were given: links are entries, never folders to enter, and
// host names that no Windows path can hold are not seen at all.
TEST(TCVFindFileLinks, LinksAreListedAsEntriesAndNeverEntered) {
    testing::TempDir outside;
    writeFile(outside.path() / "secret.txt", "host file");
    testing::TempImage image;
    const auto data = image.host("C:\\Data");
    writeFile(data / "real" / "a.txt", "a");
    fs::create_directory_symlink(outside.path(), data / "away");
    fs::create_directory_symlink(".", data / "self1");
    fs::create_directory_symlink("..", data / "real" / "up");
    writeFile(data / "real" / "..\\..\\escape.txt", "odd host name");
    TCVFindFile f(image.os().paths());
    f.setDirectory("C:\\Data");
    f.setRecurse(true);
    auto attributes = f.Attributes();
    attributes.insert(TAttrOption::ffDirectory);
    f.setAttributes(attributes);
    f.Execute();
    const std::string P = "C:\\Data\\";
    EXPECT_EQ(f.Files(), (std::vector<std::string>{P + "away", P + "real", P + "self1",
                                                   P + "real\\a.txt", P + "real\\up"}));
    EXPECT_EQ(f.TotalDir(), 1);
}

}  // namespace
}  // namespace tillsetup

/*
 * Checks which attribute flags are reported for files, folders, missing entries, write-protected
 * entries and hidden ones. The cases create entries in the scratch folder and compare the whole
 * flag value, so an unexpected extra flag fails as surely as a missing one. Write protection is
 * recorded in the fixture and undone after each case.
 */
#include "contract/contract_test.h"
#include "platform/file_attributes.h"

namespace tillsetup::contract {
namespace {

using platform::faArchive;
using platform::faDirectory;
using platform::faHidden;
using platform::faReadOnly;
namespace fs = std::filesystem;

constexpr fs::perms kWriteBits =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

class FileAttributes : public ContractTest {
protected:
    int attributesOf(const std::string& windowsPath) {
        return platform::fileAttributes(station->host(windowsPath));
    }
    // Takes the write permission away until the end of the case (Windows: the read-only
    // attribute), so that the scratch folder can still be removed.
    void writeProtect(const std::string& windowsPath) {
        // All three write bits go, so neither owner, group nor others keep the right to write.
        fs::permissions(station->host(windowsPath), kWriteBits, fs::perm_options::remove);
        // Recorded only after the change succeeded, because fs::permissions throws on failure.
        protected_.push_back(windowsPath);
    }
    // GoogleTest calls this after the body even when an assertion ended it early, and before the
    // fixture and its station are destroyed. Only the owner's write bit comes back, not the
    // original permissions.
    void TearDown() override {
        for (const auto& path : protected_) {
            fs::permissions(station->host(path), fs::perms::owner_write, fs::perm_options::add);
        }
    }

private:
    std::vector<std::string> protected_;
};

TEST_F(FileAttributes, FileIsArchiveAndFolderIsDirectory) {
    write(at("firebird.zip"), "PK");
    fs::create_directories(station->host(at("Tillora")));
    EXPECT_EQ(attributesOf(at("firebird.zip")), faArchive);
    EXPECT_EQ(attributesOf(at("Tillora")), faDirectory);
}

TEST_F(FileAttributes, EntryThatIsGoneCountsAsAFile) {
    // Nothing creates gone.zip, so this fixes the answer for a missing path: the plain file flag
    // rather than an error value.
    EXPECT_EQ(attributesOf(at("gone.zip")), faArchive);
}

TEST_F(FileAttributes, WriteProtectedFileIsReadOnly) {
    write(at("TILLORA.pos"), "[Orvalis]\r\n");
    writeProtect(at("TILLORA.pos"));
    EXPECT_EQ(attributesOf(at("TILLORA.pos")), faArchive | faReadOnly);
}

TEST_F(FileAttributes, WriteProtectedFolderIsReadOnly) {
    CONTRACT_UNLESS_WINE_GAP();
    fs::create_directories(station->host(at("Tillora")));
    writeProtect(at("Tillora"));
    EXPECT_EQ(attributesOf(at("Tillora")), faDirectory | faReadOnly);
}

TEST_F(FileAttributes, ImageHidesANameStartingWithADot) {
    // Comes before any entry is made, so a skipped case leaves nothing in the folder.
    CONTRACT_ONLY_WHERE_LISTED(*station);
    write(at(".hidden"), "");
    fs::create_directories(station->host(at(".folder")));
    EXPECT_EQ(attributesOf(at(".hidden")), faArchive | faHidden);
    EXPECT_EQ(attributesOf(at(".folder")), faDirectory | faHidden);
}

TEST_F(FileAttributes, WindowsHiddenAttributeIsRead) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    write(at("hidden.txt"), "");
    fs::create_directories(station->host(at("Hidden")));
    station->hide(at("hidden.txt"));
    station->hide(at("Hidden"));
    EXPECT_EQ(attributesOf(at("hidden.txt")), faArchive | faHidden);
    EXPECT_EQ(attributesOf(at("Hidden")), faDirectory | faHidden);
}

}  // namespace
}  // namespace tillsetup::contract

/*
 * Checks how files are written: replacing one atomically, restricting one to its owner, keeping
 * UTF-8 names intact and creating one that must not exist yet. Most cases end by listing the
 * scratch folder as well as reading the content, because a leftover temporary file would not show
 * in the content. Failures must arrive as exceptions whose text names the file concerned.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "contract/contract_test.h"
#include "platform/file_io.h"
#include "platform/user_files.h"
#include "platform/utf8_path.h"

namespace tillsetup::contract {
namespace {

using platform::NewFile;
using platform::writeFileAtomically;

class Files : public ContractTest {
protected:
    // The names in a folder, sorted: a temporary file left behind shows here.
    std::vector<std::string> namesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(station->host(folder))) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Passes only if the action throws a std::runtime_error, which includes
    // std::filesystem::filesystem_error, and its message contains the name. An exception of
    // another type leaves this helper and fails the case.
    void expectErrorNaming(const std::function<void()>& action, const std::string& name) {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
};

using Names = std::vector<std::string>;

TEST_F(Files, AtomicWriteReplacesTheWholeFileAndLeavesNothingBeside) {
    // The three starting points are no file, a file much longer than the new content, and an empty
    // one. The new text has 20 bytes, so writing it over the start of the 70000 without cutting
    // the rest would show in the comparison.
    const std::optional<std::string> befores[] = {std::nullopt, std::string(70000, 'x'), ""};
    for (const auto& before : befores) {
        SCOPED_TRACE(before ? std::to_string(before->size()) + " bytes before" : "no file");
        // Removing a file that is not there is no error, so the first round passes here too.
        std::filesystem::remove(station->host(at("TILLORA.pos")));
        if (before) {
            write(at("TILLORA.pos"), *before);
        }
        writeFileAtomically(station->host(at("TILLORA.pos")), "[Orvalis]\r\nPoste=2\r\n");
        EXPECT_EQ(read(at("TILLORA.pos")), "[Orvalis]\r\nPoste=2\r\n");
        EXPECT_EQ(namesIn(at("")), Names{"TILLORA.pos"});
    }
}

TEST_F(Files, FailedAtomicWriteLeavesTheOldEntryAndNoTemporaryFile) {
    write(at("Folder.ini\\inside.txt"), "kept");
    // The target is a folder with a file in it, which a file cannot replace. The second attempt
    // below fails earlier, as its parent folder does not exist, and the last listing shows that
    // the folder was not created on the way.
    expectErrorNaming([&] { writeFileAtomically(station->host(at("Folder.ini")), "replacement"); },
                      "Folder.ini");
    EXPECT_EQ(read(at("Folder.ini\\inside.txt")), "kept");
    EXPECT_EQ(namesIn(at("")), Names{"Folder.ini"});

    expectErrorNaming(
        [&] { writeFileAtomically(station->host(at("Missing\\Setup.ini")), "content"); },
        "Setup.ini");
    EXPECT_EQ(namesIn(at("")), Names{"Folder.ini"});
}

// The settings file holds passwords: written for its owner only, it must read as such, by the
// permission bits on POSIX and by the security descriptor on Windows.
TEST_F(Files, AnOwnerOnlyFileIsReadableByNoOtherUser) {
    using std::filesystem::perms;
    const auto file = station->host(at("tillsetup.ini"));
    EXPECT_FALSE(platform::readableByOthers(file)) << "a missing file";
    // The first round creates the file and the second replaces it, so the restriction has to hold
    // in both situations.
    for (const char* content : {"[TillSetup]\r\n", "[TillSetup]\r\nDefaultFtpHost=x\r\n"}) {
        writeFileAtomically(file, content, perms::owner_read | perms::owner_write);
        EXPECT_EQ(read(at("tillsetup.ini")), content);
        EXPECT_FALSE(platform::readableByOthers(file)) << platform::ownerOnlyAdvice(file);
    }
    EXPECT_EQ(namesIn(at("")), Names{"tillsetup.ini"});
}

// Names reach the system through the one UTF-8 conversion and come back unchanged.
TEST_F(Files, AUtf8NameIsTheSameFileBothWays) {
    // A hex escape runs on through every hex digit after it. These end at a backslash, an "m" and
    // a dot; a letter from a to f straight after one would be swallowed.
    const std::string name = "D\xc3\xa9mo \xe2\x82\xac.txt";  // "Démo €.txt"
    write(at(name), "caisse");
    const auto host = station->host(at(""));
    EXPECT_EQ(read(at(name)), "caisse");
    EXPECT_TRUE(std::filesystem::is_regular_file(host / platform::pathFromUtf8(name)));
    std::vector<std::string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(host)) {
        listed.push_back(platform::utf8Of(entry.path().filename()));
    }
    EXPECT_EQ(listed, Names{name});
    EXPECT_EQ(platform::utf8Of(platform::pathFromUtf8(name)), name);
}

TEST_F(Files, NewFileHoldsWhatWasWrittenInPieces) {
    NewFile file(station->host(at("firebird.zip")));
    EXPECT_TRUE(file.write("PK\x03\x04"));
    EXPECT_TRUE(file.write(std::string(100000, '\0')));
    EXPECT_TRUE(file.write(""));
    // Closed before reading, so the comparison sees the finished file: 4 + 100000 + 0 bytes, with
    // the zero bytes kept.
    EXPECT_TRUE(file.close());
    EXPECT_EQ(read(at("firebird.zip")), "PK\x03\x04" + std::string(100000, '\0'));
}

TEST_F(Files, NewFileRefusesAnExistingNameAndLeavesItAlone) {
    write(at("firebird.zip"), "earlier download");
    write(at("Folder\\inside.txt"), "kept");
    // The constructor itself has to throw. No NewFile object then exists, so its destructor does
    // not run and cannot touch the earlier file.
    expectErrorNaming([&] { NewFile file(station->host(at("firebird.zip"))); }, "firebird.zip");
    expectErrorNaming([&] { NewFile file(station->host(at("Folder"))); }, "Folder");
    expectErrorNaming([&] { NewFile file(station->host(at("Missing\\a.zip"))); }, "a.zip");
    EXPECT_EQ(read(at("firebird.zip")), "earlier download");
    EXPECT_EQ(read(at("Folder\\inside.txt")), "kept");
    // Capitals sort before small letters, hence "Folder" first. The extra parentheses keep the
    // macro from splitting its argument at the comma.
    EXPECT_EQ(namesIn(at("")), (Names{"Folder", "firebird.zip"}));
}

}  // namespace
}  // namespace tillsetup::contract

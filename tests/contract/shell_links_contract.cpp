/*
 * Checks that shell links survive saving and loading, and that the image's own .lnk format and the
 * backend's shell understand each other. SetUp creates the program that the links point to. Some
 * tests use only os().shellLinks(); others go through encodeShellLink and decodeShellLink on one
 * side, so that a mistake shared by a writer and its reader does not stay hidden. Failures are
 * expected as ShellLinkError.
 */
#include "contract/contract_test.h"
#include "platform/posix/shell_link_format.h"

namespace tillsetup::contract {
namespace {

using platform::ShellLinkError;

class ShellLinks : public ContractTest {
protected:
    std::string program = at("Tillora\\orvacaisse.exe");
    std::string folder = at("Tillora");

    // The target exists before any link to it is saved.
    void SetUp() override { write(program, "program"); }
};

TEST_F(ShellLinks, SavedLinkReadsBack) {
    os().shellLinks().save(at("Tillora.lnk"), {program, folder});
    const auto link = os().shellLinks().load(at("Tillora.lnk"));
    EXPECT_EQ(link.target, program);
    EXPECT_EQ(link.workingDirectory, folder);
}

TEST_F(ShellLinks, SaveReplacesALinkOfTheSameName) {
    write(at("Tillora\\other.exe"), "other");
    // The first link has a different target and folder, so the final check can only pass if the
    // second save really replaced it.
    os().shellLinks().save(at("Tillora.lnk"), {at("Tillora\\other.exe"), at("")});
    os().shellLinks().save(at("Tillora.lnk"), {program, folder});
    EXPECT_EQ(os().shellLinks().load(at("Tillora.lnk")).target, program);
}

TEST_F(ShellLinks, SaveIntoAMissingFolderFails) {
    EXPECT_THROW(os().shellLinks().save(at("No Folder\\Tillora.lnk"), {program, folder}),
                 ShellLinkError);
}

TEST_F(ShellLinks, LoadOfAMissingOrForeignFileFails) {
    // An Internet shortcut under the .lnk extension: the content has to be examined, as the name
    // alone looks right.
    write(at("text.lnk"), "[InternetShortcut]\r\nURL=https://example.invalid/\r\n");
    for (const std::string& file : {at("missing.lnk"), at("text.lnk")}) {
        SCOPED_TRACE(file);
        // The cast discards the returned link on purpose; only the exception matters.
        EXPECT_THROW(static_cast<void>(os().shellLinks().load(file)), ShellLinkError);
    }
}

// The image's own .lnk format against the backend's shell: on Windows these check the image's
// reader and writer against IShellLinkW.
// Also Wine's links, whose string lengths count the terminating zero.
TEST_F(ShellLinks, ImageReadsTheShellsLinks) {
    // Written by the backend and decoded from the raw bytes; the next test goes the opposite way.
    os().shellLinks().save(at("Shell.lnk"), {program, folder});
    const auto decoded = platform::posix::decodeShellLink(read(at("Shell.lnk")));
    EXPECT_EQ(decoded.target, program);
    EXPECT_EQ(decoded.workingDirectory, folder);
}

TEST_F(ShellLinks, ShellReadsTheImagesLinks) {
    write(at("Image.lnk"), platform::posix::encodeShellLink({program, folder}));
    const auto loaded = os().shellLinks().load(at("Image.lnk"));
    EXPECT_EQ(loaded.target, program);
    EXPECT_EQ(loaded.workingDirectory, folder);
}

TEST_F(ShellLinks, LnkinfoReadsTheTargetAndFolder) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    os().shellLinks().save(at("Tillora.lnk"), {program, folder});
    // lnkinfo is a host program, so it needs the host path and not the Windows one. Its whole
    // output is printed if a search below fails.
    const std::string shown =
        station->image()->hostOutput({"lnkinfo", station->host(at("Tillora.lnk")).string()});
    EXPECT_NE(shown.find("orvacaisse.exe"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Working directory"), std::string::npos) << shown;
}

TEST_F(ShellLinks, LinkPathStartingWithSlashIsOnDriveC) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    // This lands in the root of drive C, outside the scratch folder.
    os().shellLinks().save("/Contract Link.lnk", {program, folder});
    EXPECT_TRUE(exists("C:\\Contract Link.lnk"));
    EXPECT_EQ(os().shellLinks().load("C:\\Contract Link.lnk").target, program);
}

}  // namespace
}  // namespace tillsetup::contract

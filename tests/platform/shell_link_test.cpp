/*
 * Tests the writing and reading of Windows shortcut files, first as bytes in memory and then as
 * files in the station image. The format tests encode a link and decode it again, damage the bytes
 * in chosen places, and let a separate program read them, so that an error shared by encoder and
 * decoder does not go unnoticed. The image tests save and load through Windows paths and compare
 * the stored file with the encoder's output.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/posix/shell_link_format.h"
#include "platform/shell_links.h"
#include "support/temp_image.h"

namespace tillsetup::platform {
namespace {

using testing::readFile;
using testing::TempImage;
using testing::writeFile;

// Tests below pick links by index. The first has plain ASCII paths, which the byte patching relies
// on, the second has accented letters on another drive, and the third has no working folder.
const ShellLink kLinks[] = {
    {"C:\\Tillora\\orvacaisse.exe", "C:\\Tillora\\"},
    {"D:\\Caisse fid\xC3\xA9lit\xC3\xA9\\orvacaisse.exe", "D:\\Caisse fid\xC3\xA9lit\xC3\xA9\\"},
    {"C:\\a.exe", ""},
};

TEST(ShellLinkFormat, ReadsBackWhatItWrites) {
    for (const auto& link : kLinks) {
        const ShellLink back = posix::decodeShellLink(posix::encodeShellLink(link));
        EXPECT_EQ(back.target, link.target);
        EXPECT_EQ(back.workingDirectory, link.workingDirectory);
    }
}

// Every link file cut before its working folder ends is refused cleanly, never read past its
// end. (The extra-data blocks after it are not needed to read the link.)
TEST(ShellLinkFormat, RefusesTruncatedOrForeignBytes) {
    const std::string bytes = posix::encodeShellLink(kLinks[1]);
    // The last four bytes are left out of the cuts: for a file of 100 bytes the sizes 0 to 95 are
    // tried.
    for (std::size_t size = 0; size + 4 < bytes.size(); ++size) {
        EXPECT_THROW((void)posix::decodeShellLink(bytes.substr(0, size)), ShellLinkError)
            << "cut at " << size;
    }
    std::string foreign = bytes;
    // Byte 4 is the first byte of the class identifier, which follows the four-byte header size
    // and marks the file as a shell link.
    foreign[4] = 'X';
    EXPECT_THROW((void)posix::decodeShellLink(foreign), ShellLinkError);
}

// Wine's shell counts the terminating zero in a string's length; the folder read back ends
// before it, as the link from Windows' shell would read.
TEST(ShellLinkFormat, ReadsAFolderWhoseLengthCountsItsTerminatingZero) {
    const ShellLink link = kLinks[0];
    std::string bytes = posix::encodeShellLink(link);
    std::string folder;
    // A zero byte after each character gives UTF-16 in little-endian order, which holds only
    // because this folder is plain ASCII.
    for (const char c : link.workingDirectory) {
        folder += {c, '\0'};
    }
    const std::size_t at = bytes.rfind(folder);  // the target holds it too, earlier
    ASSERT_NE(at, std::string::npos);
    // The extra zero unit and the raised count belong together. The folder has 11 characters, so
    // the count just before it goes from 11 to 12; the insertion lies behind it and does not move
    // it.
    bytes.insert(at + folder.size(), 2, '\0');
    ++bytes[at - 2];  // the length in UTF-16 units, below 255 here
    const ShellLink back = posix::decodeShellLink(bytes);
    EXPECT_EQ(back.workingDirectory, link.workingDirectory);
    EXPECT_EQ(back.target, link.target);
}

// Returns what the command prints, or an empty string when the pipe cannot be opened. The exit
// status is dropped, so callers judge by the text. The command goes through the shell, so paths in
// it need quoting.
std::string run(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        output += buffer;
    }
    return output;
}

// An independent reader of the format (liblnk's lnkinfo) finds the target and working folder.
TEST(ShellLinkFormat, IsReadableByLnkinfo) {
    // A missing tool fails the test instead of skipping it, so the check cannot drop out
    // unnoticed.
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/lnkinfo"))
        << "lnkinfo is missing: install the Debian package liblnk-utils (scripts/setup does)";
    testing::TempDir dir;
    for (const auto& link : kLinks) {
        const auto file = dir.path() / "link.lnk";
        writeFile(file, posix::encodeShellLink(link));
        const std::string info = run("/usr/bin/lnkinfo '" + file.string() + "' 2>&1");
        // The line end is part of the search, so a longer path that merely starts with the target
        // does not match. The output includes the tool's error text, which then appears in the
        // failure message.
        EXPECT_NE(info.find("Local path\t\t\t: " + link.target + "\n"), std::string::npos) << info;
        if (!link.workingDirectory.empty()) {
            EXPECT_NE(info.find("Working directory\t\t: " + link.workingDirectory + "\n"),
                      std::string::npos)
                << info;
        }
    }
}

TEST(ImageShellLinks, SavesReplacesAndLoadsLinkFiles) {
    TempImage image;
    ShellLinks& links = image.os().shellLinks();
    links.save("C:\\Users\\Kassa\\Desktop\\Tillora.lnk", kLinks[0]);
    // The other spelling names the same file, so this replaces it: one entry stays, under its
    // first name Tillora.lnk.
    links.save("c:\\users\\kassa\\desktop\\TILLORA.LNK", kLinks[1]);
    const auto desktop = image.host("C:\\Users\\Kassa\\Desktop");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(desktop),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(readFile(desktop / "Tillora.lnk"), posix::encodeShellLink(kLinks[1]));
    const ShellLink back = links.load("C:\\Users\\Kassa\\Desktop\\Tillora.lnk");
    EXPECT_EQ(back.target, kLinks[1].target);
    EXPECT_EQ(back.workingDirectory, kLinks[1].workingDirectory);
}

TEST(ImageShellLinks, LeadingSlashMeansTheCurrentDrive) {
    TempImage image;
    std::filesystem::create_directories(image.host("C:\\Links"));
    // Saving a link places this path on drive C, unlike toHost, which takes a leading forward
    // slash as a host path.
    image.os().shellLinks().save("/Links\\a.lnk", kLinks[0]);
    EXPECT_TRUE(std::filesystem::exists(image.host("C:\\Links\\a.lnk")));
}

// Saving must not create a missing folder, and loading gives the same error type for a missing
// file as for one that holds no link.
TEST(ImageShellLinks, FailsForAMissingFolderOrFile) {
    TempImage image;
    ShellLinks& links = image.os().shellLinks();
    EXPECT_THROW(links.save("C:\\Missing\\a.lnk", kLinks[0]), ShellLinkError);
    EXPECT_FALSE(std::filesystem::exists(image.host("C:\\Missing")));
    EXPECT_THROW((void)links.load("C:\\none.lnk"), ShellLinkError);
    writeFile(image.host("C:\\text.lnk"), "not a link");
    EXPECT_THROW((void)links.load("C:\\text.lnk"), ShellLinkError);
}

}  // namespace
}  // namespace tillsetup::platform

/*
 * Checks how settings are read from an ini file, how bad input is reported and how a saved file
 * reads back. Each test works in its own TempDir and gives a path to loadSettings, which returns
 * the settings together with a list of warnings, so a bad line costs a warning and not the whole
 * load. File permissions add a warning of their own, so the tests that write the file by hand set
 * its mode before they load it and count warnings.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/settings.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// A file that does not exist is a normal start, not a fault: the defaults come back and no warning
// is given.
TEST(Settings, MissingFileGivesTheDefaults) {
    TempDir dir;
    const auto loaded = loadSettings(dir.path() / "none.ini");
    EXPECT_TRUE(loaded.warnings.empty());
    EXPECT_EQ(loaded.settings.DbAdminPassword, "cellarbox");
    EXPECT_EQ(loaded.settings.DefaultFtpLogin, "tillsetup");
    EXPECT_EQ(loaded.settings.DefaultFtpPassword, "917360");
    EXPECT_EQ(loaded.settings.ArchivePassword, "k!rom!sa");
    EXPECT_FALSE(loaded.settings.StationImage.empty());
    EXPECT_TRUE(loaded.settings.TrustedDigests.empty());
    EXPECT_EQ(loaded.settings.FillConnections, kDefaultFillConnections);
}

// A count of connections the fill cannot use is reported and the default kept.
TEST(Settings, FillConnectionsTakesAWholeNumberInItsRange) {
    TempDir dir;
    const auto file = dir.path() / "t.ini";
    // A count of 0 marks a text that must be refused; 0 is itself out of range, so it cannot be
    // mistaken for an accepted value. For example " 3 " loads as 3, while "17" expects the default
    // and one warning. The last text is too large for a 32-bit int and must be reported like the
    // others, not wrap or throw.
    for (const auto& [text, count] : {std::pair<std::string, int>{"1", 1},
                                      {" 3 ", 3},
                                      {"16", 16},
                                      {"0", 0},
                                      {"17", 0},
                                      {"-2", 0},
                                      {"2x", 0},
                                      {"", 0},
                                      {"999999999999", 0}}) {
        SCOPED_TRACE(text);
        writeFile(file, "[TillSetup]\nFillConnections=" + text + "\n");
        ::chmod(file.c_str(), 0600);
        const auto loaded = loadSettings(file);
        EXPECT_EQ(loaded.settings.FillConnections, count == 0 ? kDefaultFillConnections : count);
        // This has to be an ASSERT: warnings[0] is read just below, and indexing an empty vector
        // is undefined.
        ASSERT_EQ(loaded.warnings.size(), count == 0 ? 1U : 0U);
        if (count == 0) {
            EXPECT_NE(loaded.warnings[0].find("line 2: FillConnections must be"), std::string::npos)
                << loaded.warnings[0];
        }
    }
}

TEST(Settings, ReadsValuesAndReportsBadLinesByFileAndLine) {
    TempDir dir;
    const auto file = dir.path() / "t.ini";
    const std::string digest(64, 'a');
    writeFile(file,
              "; comment\n"
              "[tillsetup]\n"                           // 2
              "customermasterpath = db1/3051:MASTER\n"  // 3
              "ArchivePassword=s3cret=x\n"              // 4
              "this line is garbage\n"                  // 5
              "Colour=blue\n"                           // 6
              "TrustedDigests=" +
                  std::string(64, 'A') +
                  ", nothex\n"                   // 7
                  "StationImage=relative/dir\n"  // 8
                  "[Other]\n"
                  "Key=1\n");     // 10
    ::chmod(file.c_str(), 0600);  // no warning about who may read it
    const auto loaded = loadSettings(file);
    // Section and key names match whatever their case; the file writes both in lower case.
    EXPECT_EQ(loaded.settings.CustomerMasterPath, "db1/3051:MASTER");
    // Only the first "=" parts key from value, so a value may contain more of them.
    EXPECT_EQ(loaded.settings.ArchivePassword, "s3cret=x");
    EXPECT_EQ(loaded.settings.TrustedDigests, std::vector<std::string>{digest});
    EXPECT_TRUE(loaded.settings.isTrusted(std::string(64, 'A')));
    EXPECT_FALSE(loaded.settings.isTrusted(std::string(64, 'b')));
    EXPECT_EQ(loaded.settings.StationImage, defaultStationImage());
    EXPECT_EQ(loaded.settings.DbAdminPassword, "cellarbox");  // untouched keys keep defaults
    EXPECT_EQ(loaded.settings.File, file);  // named where a setting is to be added

    const std::string prefix = file.string() + ", line ";
    std::vector<int> lines;
    for (const auto& warning : loaded.warnings) {
        // rfind with position 0 can match only at the start, so this tests that the warning begins
        // with the file and line prefix. stoi then reads the digits after it and stops at the
        // first other character.
        ASSERT_EQ(warning.rfind(prefix, 0), 0U) << warning;
        lines.push_back(std::stoi(warning.substr(prefix.size())));
        EXPECT_EQ(warning.find("s3cret"), std::string::npos) << "a password was shown: " << warning;
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<int>{5, 6, 7, 8, 10}));
}

// The file holds passwords: one that others may read is named in a warning, and still read.
TEST(Settings, AFileOthersMayReadIsReported) {
    TempDir dir;
    const auto file = dir.path() / "t.ini";
    writeFile(file, "[TillSetup]\nDefaultFtpLogin=me\n");
    // Read permission for the group alone (0640) or for others alone (0604) is enough for the
    // warning. The trace prints the mode in decimal, so 0640 shows as 416.
    for (const auto& [mode, warned] : {std::pair{0600, false}, {0640, true}, {0604, true}}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(mode)), 0);
        const auto loaded = loadSettings(file);
        EXPECT_EQ(loaded.settings.DefaultFtpLogin, "me");
        ASSERT_EQ(loaded.warnings.size(), warned ? 1U : 0U);
        if (warned) {
            EXPECT_NE(loaded.warnings[0].find(file.string() + ": other users may read it"),
                      std::string::npos);
        }
    }
}

TEST(Settings, SavedFileIsReadableByItsOwnerOnlyAndReadsBack) {
    TempDir dir;
    Settings settings;
    settings.DbAdminPassword = "other";
    settings.StationImage = "/srv/image";
    settings.TrustedDigests = {std::string(64, 'c'), std::string(64, 'd')};
    settings.FillConnections = 2;
    // The test never creates "sub", so saveSettings has to make the directory itself.
    const auto file = dir.path() / "sub" / "tillsetup.ini";
    saveSettings(settings, file);

    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600U);
    const auto loaded = loadSettings(file);
    // No warnings here means that every line saveSettings wrote is one that loadSettings accepts,
    // and that the file's mode passes its check too.
    EXPECT_TRUE(loaded.warnings.empty());
    EXPECT_EQ(loaded.settings.DbAdminPassword, "other");
    EXPECT_EQ(loaded.settings.StationImage, "/srv/image");
    EXPECT_EQ(loaded.settings.TrustedDigests, settings.TrustedDigests);
    EXPECT_EQ(loaded.settings.FillConnections, 2);
}

}  // namespace
}  // namespace tillsetup

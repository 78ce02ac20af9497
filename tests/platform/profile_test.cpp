/*
 * Tests the editing of INI text and files at three levels: text held in memory, atomic replacement
 * of a file on disk, and the station image's Profile, which takes Windows paths. The text tests
 * compare whole byte strings, so a changed line end or a lost comment shows up as well as a wrong
 * value. The disk tests work in a temporary folder or image of their own. There image.host gives
 * the host path of a Windows path, so a test can prepare a file and read it back without going
 * through the Profile it checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/posix/profile_text.h"
#include "platform/profile.h"
#include "support/temp_image.h"

namespace tillsetup::platform {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempImage;
using testing::writeFile;

// One edit: setValue(section, key, value) on a file holding before has to give after. The section,
// key and value are UTF-8, while before and after are file bytes in code page 1252, so an accented
// e goes in as C3 A9 and comes out as E9.
struct EditCase {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase. Failures then show the case name instead of a dump of the object's bytes.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileTextWrite : public ::testing::TestWithParam<EditCase> {};

TEST_P(ProfileTextWrite, GivesTheBytesWindowsWrites) {
    const EditCase& c = GetParam();
    posix::ProfileText text(c.before);
    text.setValue(c.section, c.key, c.value);
    EXPECT_EQ(text.bytes(), c.after);
}

// Each name becomes part of a test name, so it must be unique and free of blanks and punctuation.
// A new key goes after the last line of its section that is not blank: z=3 lands before the empty
// line that precedes [B]. A rewritten line loses its indentation, as "  y=2" becomes "y=3", while
// its neighbours keep even their bare LF. The literals around "but carte" are split because a hex
// escape takes every hex digit that follows and would swallow the b.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileTextWrite,
    ::testing::Values(
        EditCase{"EmptyFile", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        EditCase{"MatchIgnoresCaseKeepsSpelling", "[Orvalis]\r\nDEBUG=1\r\n", "orvalis", "debug",
                 "0", "[Orvalis]\r\nDEBUG=0\r\n"},
        EditCase{"NewKeyEndsItsSectionBeforeTheBlankLine", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "a",
                 "z", "3", "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        EditCase{"NewKeyInEmptySection", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
        EditCase{"NewSectionAtTheEndOfAFileWithoutLastLineEnd", "[A]\r\nx=1", "N", "k", "v",
                 "[A]\r\nx=1\r\n[N]\r\nk=v\r\n"},
        EditCase{"OtherLinesKeepTheirBytes", "; note\n[A]\nx = 1\n  y=2\r\nz\n", "A", "y", "3",
                 "; note\n[A]\nx = 1\ny=3\r\nz\n"},
        EditCase{"FirstOfDuplicateKeysIsWritten", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "9",
                 "[A]\r\nk=9\r\nK=2\r\n"},
        EditCase{"KeyBeforeAnySectionIsNotInIt", "k=1\r\n[A]\r\n", "A", "k", "2",
                 "k=1\r\n[A]\r\nk=2\r\n"},
        EditCase{"CommentIsNotAKey", "[A]\r\n;k=1\r\n", "A", "k", "2", "[A]\r\n;k=1\r\nk=2\r\n"},
        EditCase{"LineWithoutEqualsIsAKey", "[A]\r\nflag\r\n", "A", "FLAG", "1",
                 "[A]\r\nflag=1\r\n"},
        EditCase{"NamesAndValuesInCodePage1252", "", "Orvalis\\Caisse\\carte de fidelit\xC3\xA9",
                 "D\xC3\xA9"
                 "but carte",
                 "22",
                 "[Orvalis\\Caisse\\carte de fidelit\xE9]\r\nD\xE9"
                 "but carte=22\r\n"},
        EditCase{"StoredAccentedNameMatchesInAnotherCase",
                 "[ORVALIS\\CAISSE\\CARTE DE FIDELIT\xC9]\r\nx=1\r\n",
                 "Orvalis\\Caisse\\carte de fidelit\xC3\xA9", "x", "2",
                 "[ORVALIS\\CAISSE\\CARTE DE FIDELIT\xC9]\r\nx=2\r\n"},
        EditCase{"CharacterOutsideTheCodePageBecomesQuestionMark", "", "S", "k",
                 "\xE2\x82\xAC \xCE\xA9", "[S]\r\nk=\x80 ?\r\n"},
        EditCase{"SeparatorsInsideAValueStayText", "[A]\r\n", "A", "k", "a=b;c[d]",
                 "[A]\r\nk=a=b;c[d]\r\n"},
        EditCase{"EmptyValue", "[A]\r\nk=old\r\n", "A", "k", "", "[A]\r\nk=\r\n"}),
    [](const auto& param) { return std::string(param.param.name); });

// A reader trims the names, so a name written with blanks around it is the trimmed name: a
// second write replaces the first instead of adding the key again.
TEST(ProfileText, NamesWithBlanksAroundThemMeetTheTrimmedNames) {
    posix::ProfileText text("");
    // All four calls address the same entry, so only the last value may remain, under names stored
    // without their blanks.
    for (const char* value : {"first", "second"}) {
        text.setValue(" Orvalis ", "dbf ", value);
        text.setValue("Orvalis", " dbf", value);
    }
    EXPECT_EQ(text.bytes(), "[Orvalis]\r\ndbf=second\r\n");
    text.eraseSection(" orvalis\t");
    EXPECT_EQ(text.bytes(), "");
}

// The second copy differs in case and has no final line end, and the first one holds a comment and
// a blank line; all of that has to go. Erasing a section that does not exist leaves the bytes as
// they are.
TEST(ProfileText, EraseSectionRemovesEveryCopyWithAllItsLines) {
    posix::ProfileText text(
        "[Keep]\r\na=1\r\n[Orvalis]\r\nx=1\r\n; note\r\n\r\n[Other]\r\nb=2\r\n[ORVALIS]\r\ny=2");
    text.eraseSection("orvalis");
    EXPECT_EQ(text.bytes(), "[Keep]\r\na=1\r\n[Other]\r\nb=2\r\n");
    text.eraseSection("Missing");
    EXPECT_EQ(text.bytes(), "[Keep]\r\na=1\r\n[Other]\r\nb=2\r\n");
}

// Names and values that could add keys or sections are refused, and the file stays as it was.
TEST(Profile, RefusesWhatWouldChangeTheFileStructure) {
    struct Bad {
        std::string section, key, value;
    };
    // Values may not hold CR, LF or a zero byte, nor a section a closing bracket. A key may not be
    // empty, hold an equals sign or a line break, or start with a bracket or, after its blanks, a
    // semicolon. The explicit length 3 keeps the zero byte in the string; without it the literal
    // would end at "1", which is a valid value.
    const std::vector<Bad> cases = {
        {"A", "k", "1\r\n[Evil]"}, {"A", "k", "1\nx=2"},
        {"A", "k", "1\rx"},        {"A", "k", std::string("1\0x", 3)},
        {"A]\r\n[B", "k", "1"},    {"A]x", "k", "1"},
        {"A", "k=x", "1"},         {"A", "[B]", "1"},
        {"A", " ;k", "1"},         {"A", "", "1"},
        {"A", "k\nx", "1"},
    };
    TempImage image;
    const std::string file = "C:\\test.ini";
    writeFile(image.host(file), "[A]\r\nk=0\r\n");
    for (const auto& c : cases) {
        EXPECT_THROW(image.os().profile().writeString(file, c.section, c.key, c.value),
                     ProfileError)
            << c.section << " / " << c.key;
    }
    EXPECT_THROW(image.os().profile().eraseSection(file, "A]\n[B"), ProfileError);
    EXPECT_EQ(readFile(image.host(file)), "[A]\r\nk=0\r\n");
}

// The plain INI files of the station image (registry.ini, services.ini) take the same checks:
// a name or value holding a line break would inject keys or whole sections.
TEST(IniFile, RefusesWhatWouldChangeTheFileStructureAndMatchesTrimmedNames) {
    struct Bad {
        std::string section, key, value;
    };
    const std::vector<Bad> cases = {
        {"Svc", "Start", "x\r\n[Evil]\r\nStart=/bin/sh"},
        {"Svc", "Start\n[Evil]", "1"},
        {"Svc]\n[Evil", "Start", "1"},
        {"Svc", "a=b", "1"},
        {"Svc", "[x", "1"},
        {"Svc", "Start", std::string("a\0b", 3)},
    };
    IniFile ini;
    ini.set("Svc", "Start", "ok");
    for (const auto& c : cases) {
        EXPECT_THROW(ini.set(c.section, c.key, c.value), ProfileError) << c.section << "/" << c.key;
    }
    // Blanks and case are ignored in the match, so this replaces "ok" and keeps the first spelling
    // of both names. Parsing the text again has to find one section, which shows that none of the
    // refused calls left anything behind.
    ini.set(" svc ", "start ", "again");
    EXPECT_EQ(ini.text(), "[Svc]\nStart=again\n\n");
    EXPECT_EQ(IniFile::parse(ini.text()).sections().size(), 1U);
}

// serveurs.cfg is read as Windows reads an initialization file.
TEST(IniFile, WindowsDialectReadsTheFirstSectionOnlyAndHasNoHashComments) {
    const std::string text = "[SRV]\n#a=1\nb=2\n[Other]\n[srv]\nb=3\nc=4\n";
    // Under Windows rules "#a" is an ordinary key, and the second [srv] is ignored, so b stays 2
    // and c is not found.
    const IniFile windows = IniFile::parse(text, IniFile::Dialect::Windows);
    EXPECT_EQ(windows.get("SRV", "#a"), "1");
    EXPECT_EQ(windows.get("SRV", "b"), "2");
    EXPECT_EQ(windows.get("SRV", "c"), std::nullopt);
    // The default dialect skips the # line as a comment and also reads the later [srv], so c is 4.
    const IniFile settings = IniFile::parse(text);
    EXPECT_EQ(settings.get("SRV", "#a"), std::nullopt);
    EXPECT_EQ(settings.get("SRV", "c"), "4");
}

// The temporary file beside the target cannot be planted: a link at any name that an earlier
// writer used is left alone, and what it points to is never written.
TEST(AtomicWrite, NeverWritesThroughALinkPlantedBesideTheFile) {
    testing::TempDir dir;
    const auto target = dir.path() / "victim.txt";
    writeFile(target, "untouched");
    const auto file = dir.path() / "registry.ini";
    // A name built from the process id can be predicted, so the link is put exactly there,
    // pointing at the victim file.
    fs::create_symlink(target, file.string() + ".tmp-" + std::to_string(::getpid()));
    writeFileAtomically(file, "new content", fs::perms(0600));
    EXPECT_EQ(readFile(file), "new content");
    EXPECT_EQ(readFile(target), "untouched");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    // fs::status follows links, so the permission check alone would not show whether the file
    // itself had become one.
    EXPECT_FALSE(fs::is_symlink(file));
}

TEST(AtomicWrite, AFailedReplacementLeavesNothingBesideAndNoHandleOpen) {
    testing::TempDir dir;
    const auto file = dir.path() / "folder.ini";
    fs::create_directories(file / "inside");  // a folder cannot be replaced by a file
    // The iterator's own descriptor is in the count, but equally before and after, so it cancels
    // out.
    const auto openHandles = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = openHandles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_THROW(writeFileAtomically(file, "x"), std::runtime_error);
    }
    EXPECT_EQ(openHandles(), before);
    // The one entry left is folder.ini itself; a temporary file from any of the three attempts
    // would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(ImageProfile, CreatesAMissingFileAndKeepsPermissions) {
    TempImage image;
    Profile& profile = image.os().profile();
    // The ".." cancels the Tillora part, so the file lands in the root of the drive.
    profile.writeString("C:\\Tillora\\..\\new.ini", "S", "k", "v");
    EXPECT_EQ(readFile(image.host("C:\\new.ini")), "[S]\r\nk=v\r\n");

    fs::permissions(image.host("C:\\new.ini"), fs::perms(0640));
    // Another spelling of path and section has to reach the same file, and the mode set by hand
    // must survive the write.
    profile.writeString("c:\\NEW.INI", "s", "k2", "w");
    EXPECT_EQ(readFile(image.host("C:\\new.ini")), "[S]\r\nk=v\r\nk2=w\r\n");
    EXPECT_EQ(fs::status(image.host("C:\\new.ini")).permissions(), fs::perms(0640));
    for (const auto& entry : fs::directory_iterator(image.host("C:\\"))) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "left behind: " << entry.path();
    }
}

TEST(ImageProfile, FailsWithoutTouchingAnythingWhenTheFileCannotBeWritten) {
    TempImage image;
    Profile& profile = image.os().profile();
    writeFile(image.host("C:\\Folder"), "a file, not a folder");
    writeFile(image.host("C:\\ro\\file.ini"), "[A]\r\nk=1\r\n");
    // Replacing a file by a rename needs write permission on the folder, not on the file, so a
    // read-only target has to be refused explicitly.
    fs::permissions(image.host("C:\\ro\\file.ini"), fs::perms(0444));
    fs::create_directories(image.host("C:\\dir.ini"));

    // In order: a missing folder, a file where a folder is needed, a read-only file, a folder in
    // place of the file, and a path without a drive.
    for (const char* file : {"C:\\Missing\\file.ini", "C:\\Folder\\file.ini", "C:\\ro\\file.ini",
                             "C:\\dir.ini", "relative\\file.ini"}) {
        EXPECT_THROW(profile.writeString(file, "A", "k", "2"), ProfileError) << file;
        EXPECT_THROW(profile.eraseSection(file, "A"), ProfileError) << file;
    }
    // A refused write must not create the missing folder on its way.
    EXPECT_FALSE(fs::exists(image.host("C:\\Missing")));
    EXPECT_EQ(readFile(image.host("C:\\ro\\file.ini")), "[A]\r\nk=1\r\n");
}

}  // namespace
}  // namespace tillsetup::platform

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/profile_text.h"
#include "platform/profile.h"
#include "support/temp_image.h"

namespace tillsetup::platform {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempImage;
using testing::writeFile;

struct EditCase {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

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

TEST(ImageProfile, CreatesAMissingFileAndKeepsPermissions) {
    TempImage image;
    Profile& profile = image.os().profile();
    profile.writeString("C:\\Tillora\\..\\new.ini", "S", "k", "v");
    EXPECT_EQ(readFile(image.host("C:\\new.ini")), "[S]\r\nk=v\r\n");

    fs::permissions(image.host("C:\\new.ini"), fs::perms(0640));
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
    fs::permissions(image.host("C:\\ro\\file.ini"), fs::perms(0444));
    fs::create_directories(image.host("C:\\dir.ini"));

    for (const char* file : {"C:\\Missing\\file.ini", "C:\\Folder\\file.ini", "C:\\ro\\file.ini",
                             "C:\\dir.ini", "relative\\file.ini"}) {
        EXPECT_THROW(profile.writeString(file, "A", "k", "2"), ProfileError) << file;
        EXPECT_THROW(profile.eraseSection(file, "A"), ProfileError) << file;
    }
    EXPECT_FALSE(fs::exists(image.host("C:\\Missing")));
    EXPECT_EQ(readFile(image.host("C:\\ro\\file.ini")), "[A]\r\nk=1\r\n");
}

}  // namespace
}  // namespace tillsetup::platform

#include "transfer/unzip_archive.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/command_line.h"
#include "support/host_command.h"
#include "support/recording_view.h"
#include "support/suite_tree.h"
#include "support/temp_image.h"
#include "transfer/sha256.h"
#include "transfer/trusted_program.h"
#include "transfer_fixture.h"

namespace tillsetup {
namespace {

using testing::filesBelow;
using testing::readFile;
using testing::writeFile;

// Stands in for 7za.exe where a test must see whether and how it ran: its arguments, one a line,
// and its standard input.
constexpr const char* kRecordingExtractor =
    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$TILLSETUP_IMAGE/ran.txt\"\n"
    "cat > \"$TILLSETUP_IMAGE/stdin.txt\"\n";

class UnzipArchiveTest : public testing::SuiteTree<testing::buildFtpTree> {
protected:
    void SetUp() override { settings.TrustedDigests = {*sha256File(kSevenZip)}; }

    // A folder of the image holding the real extractor and the POS archive.
    void prepare(const std::string& folder) {
        const auto host = image.host(folder);
        std::filesystem::create_directories(host);
        std::filesystem::copy_file(kSevenZip, host / "7za.exe");
        std::filesystem::copy_file(tree() / "tillora64" / "tillora64.zip", host / "tillora64.zip");
    }

    // Replaces the extractor by the recording one; trusted when asked.
    void useRecordingExtractor(const std::string& folder, bool trusted) {
        const auto program = image.host(folder) / "7za.exe";
        std::filesystem::remove(program);
        writeFile(program, kRecordingExtractor, true);
        settings.TrustedDigests = {trusted ? *sha256File(program) : std::string(64, '0')};
    }

    [[nodiscard]] bool extractorRan() const {
        return std::filesystem::exists(image.root() / "ran.txt");
    }

    UnzipOutcome unzip(const std::string& archive, const std::string& folder,
                       const std::string& out) {
        return unzipArchive(image.os(), view, settings, archive, folder, out);
    }

    static inline const std::filesystem::path kSevenZip = "/usr/lib/p7zip/7za";
    testing::TempImage image;
    testing::RecordingView view;
    Settings settings;
};

const std::set<std::string> kPosTree{"tillora/data/read me.txt", "tillora/midas.dll",
                                     "tillora/orvacaisse.exe"};

TEST_F(UnzipArchiveTest, ExtractsBetweenFoldersWithBlanks) {
    prepare("C:\\Work Folder\\");
    EXPECT_TRUE(unzip("tillora64.zip", "C:\\Work Folder\\", "C:\\Program Files\\Tillora POS\\"));
    const auto out = image.host("C:\\Program Files\\Tillora POS");
    EXPECT_EQ(filesBelow(out), kPosTree);
    EXPECT_EQ(
        readFile(out / "tillora" / "data" / "read me.txt"),
        readFile(testing::sourcePath("tests/fixtures/ftp/content/pos/tillora/data/read me.txt")));
    EXPECT_EQ(view.clipboard, "C:\\Work Folder\\");
}

TEST_F(UnzipArchiveTest, FolderWithoutBackslashIsCompleted) {
    prepare("C:\\W\\");
    EXPECT_TRUE(unzip("TILLORA64.ZIP", "C:\\W", "C:\\W"));
    EXPECT_EQ(view.clipboard, "C:\\W\\");
    EXPECT_TRUE(std::filesystem::is_regular_file(image.host("C:\\W\\tillora\\midas.dll")));
}

// The password goes over the extractor's standard input: on its command line every user of the
// machine could read it.
TEST_F(UnzipArchiveTest,
       RunsTheExtractorOfTheFolderWithOneArgumentPerPathAndThePasswordOnItsInput) {
    prepare("C:\\Work Folder\\");
    useRecordingExtractor("C:\\Work Folder\\", true);
    EXPECT_TRUE(unzip("tillora64.zip", "C:\\Work Folder", "C:\\Out Dir\\"));
    const std::string expected = "x\n" + image.host("C:\\Work Folder\\tillora64.zip").string() +
                                 "\n-tzip\n-r\n-y\n-o" + image.host("C:\\Out Dir").string() + "/\n";
    EXPECT_EQ(readFile(image.root() / "ran.txt"), expected);
    EXPECT_EQ(readFile(image.root() / "stdin.txt"), "k!rom!sa\n");
    EXPECT_EQ(view.clipboard.find("k!rom!sa"), std::string::npos);
    EXPECT_TRUE(view.messages.empty());
}

// Real 7-Zip takes the password from its input, whatever characters it holds.
TEST_F(UnzipArchiveTest, ThePasswordOnTheInputOpensTheArchive) {
    const std::string passwords[] = {"k!rom!sa", "pass word", "p\"q\\", "-p -y",
                                     " blank at the ends "};
    int attempt = 0;
    for (const std::string& password : passwords) {
        SCOPED_TRACE(password);
        const std::string folder = "C:\\P" + std::to_string(++attempt) + "\\";
        testing::TempDir content;
        writeFile(content.path() / "payload" / "a file.txt", "content of " + password);
        prepare(folder);
        ASSERT_EQ(
            testing::runHostCommand({kSevenZip.string(), "a", "-tzip", "-bd", "-bso0",
                                     "-p" + password, image.host(folder + "secret.zip").string(),
                                     (content.path() / "payload").string()}),
            0);
        settings.ArchivePassword = password;
        EXPECT_TRUE(unzip("secret.zip", folder, folder + "out\\"));
        EXPECT_EQ(readFile(image.host(folder + "out\\payload\\a file.txt")),
                  "content of " + password);
    }
}

TEST_F(UnzipArchiveTest, MissingArchiveOrFolderStartsNothing) {
    prepare("C:\\W\\");
    useRecordingExtractor("C:\\W\\", true);
    const UnzipOutcome absent = unzip("absent.zip", "C:\\W\\", "C:\\W\\");
    EXPECT_FALSE(absent);
    EXPECT_EQ(absent.why, "it is not in C:\\W\\");
    EXPECT_EQ(view.clipboard, "C:\\W\\");
    const UnzipOutcome nowhere = unzip("tillora64.zip", "C:\\Nowhere", "C:\\W\\");
    EXPECT_FALSE(nowhere);
    EXPECT_EQ(nowhere.why, "the folder C:\\Nowhere\\ is missing");
    EXPECT_EQ(view.clipboard, "C:\\Nowhere\\");
    EXPECT_FALSE(extractorRan());
}

TEST_F(UnzipArchiveTest, AMissingExtractorFailsAndUnpacksNothing) {
    prepare("C:\\W\\");
    std::filesystem::remove(image.host("C:\\W\\7za.exe"));
    const UnzipOutcome outcome = unzip("tillora64.zip", "C:\\W\\", "C:\\Out\\");
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.why, "the extractor C:\\W\\7za.exe is missing");
    EXPECT_FALSE(std::filesystem::exists(image.host("C:\\Out")));
}

TEST_F(UnzipArchiveTest, UntrustedExtractorIsNeverRunAndTheTechnicianIsToldWhy) {
    prepare("C:\\W\\");
    useRecordingExtractor("C:\\W\\", false);
    const UnzipOutcome outcome = unzip("tillora64.zip", "C:\\W\\", "C:\\Out\\");
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.why, "the extractor C:\\W\\7za.exe is not one of the TrustedDigests");
    EXPECT_FALSE(extractorRan());
    ASSERT_EQ(view.messages.size(), 1U);
    EXPECT_EQ(view.messages[0],
              untrustedFileMessage("C:\\W\\7za.exe", *sha256File(image.host("C:\\W\\7za.exe")),
                                   settings));

    // The real 7-Zip, but not among the trusted digests.
    prepare("C:\\V\\");
    settings.TrustedDigests.clear();
    EXPECT_FALSE(unzip("tillora64.zip", "C:\\V\\", "C:\\Out\\"));
    EXPECT_FALSE(std::filesystem::exists(image.host("C:\\Out")));
    ASSERT_EQ(view.messages.size(), 2U);
    EXPECT_NE(view.messages[1].find(*sha256File(kSevenZip)), std::string::npos) << view.messages[1];
}

TEST_F(UnzipArchiveTest, FailedExtractionSaysHow7ZipEnded) {
    const std::string fatal =
        "7-Zip ended with exit code 2 (a fatal error, e.g. a wrong password or a damaged archive)";
    prepare("C:\\W\\");
    const std::string zip = readFile(image.host("C:\\W\\tillora64.zip"));
    writeFile(image.host("C:\\W\\broken.zip"), zip.substr(0, zip.size() / 2));
    const UnzipOutcome broken = unzip("broken.zip", "C:\\W\\", "C:\\Broken\\");
    EXPECT_FALSE(broken);
    EXPECT_EQ(broken.why, fatal);

    settings.ArchivePassword = "not the password";
    const UnzipOutcome wrong = unzip("tillora64.zip", "C:\\W\\", "C:\\Wrong\\");
    EXPECT_FALSE(wrong);
    EXPECT_EQ(wrong.why, fatal);
}

TEST(ExtractorFailureTest, NamesWhatBecameOfTheRun) {
    const struct {
        platform::RunOutcome run;
        const char* why;
    } cases[] = {
        {{true, true, 0}, ""},
        {{false, false, -1}, "7-Zip could not be started"},
        {{true, false, -1}, "7-Zip was still running when the wait for it was given up"},
        {{true, true, 1},
         "7-Zip ended with exit code 1 (a warning, e.g. some files could not be written)"},
        {{true, true, 2},
         "7-Zip ended with exit code 2 (a fatal error, e.g. a wrong password or a damaged "
         "archive)"},
        {{true, true, 7}, "7-Zip ended with exit code 7 (a command line error)"},
        {{true, true, 8}, "7-Zip ended with exit code 8 (not enough memory)"},
        {{true, true, 255}, "7-Zip ended with exit code 255 (stopped by the user)"},
        {{true, true, 3}, "7-Zip ended with exit code 3 (an exit code 7-Zip does not document)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extractorFailure(c.run), c.why) << c.run.exitCode;
    }
}

TEST(UnzipParametersTest, PathsReachTheProgramAsSingleArguments) {
    const struct {
        const char* archive;
        const char* out;
        const char* text;
    } cases[] = {
        {"C:\\W\\a.zip", "C:\\W", R"(x "C:\W\a.zip" -tzip -r -y -o"C:\W")"},
        // A closing backslash must not escape the closing quote.
        {"C:\\W\\a.zip", "C:\\W\\", R"(x "C:\W\a.zip" -tzip -r -y -o"C:\W\\")"},
        {"C:\\Work Folder\\a b.zip", "C:\\Program Files\\POS\\",
         R"(x "C:\Work Folder\a b.zip" -tzip -r -y -o"C:\Program Files\POS\\")"},
        {"C:\\W\\a\".zip", "C:\\W", R"(x "C:\W\a\".zip" -tzip -r -y -o"C:\W")"},
    };
    for (const auto& c : cases) {
        const std::string text = unzipParameters(c.archive, c.out);
        EXPECT_EQ(text, c.text);
        const std::vector<std::string> expected{"x",  c.archive, "-tzip",
                                                "-r", "-y",      std::string("-o") + c.out};
        EXPECT_EQ(platform::splitWindowsCommandLine(text), expected) << text;
    }
}

}  // namespace
}  // namespace tillsetup

/*
 * Runs unzipArchive against a temporary station image with the real 7-Zip, or with a recording
 * script in its place, and checks the outcome, its explanation and the files on disk. A fixture
 * test first prepares a folder with extractor and archive, then adjusts the settings where needed,
 * and then unzips. SetUp trusts the real extractor, so a test that swaps the program must also
 * change the trusted digests. The plain tests at the end check the helpers alone: summing a
 * listing, explaining how a run ended and quoting the command line.
 */
#include "transfer/unzip_archive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/command_line.h"
#include "support/host_command.h"
#include "support/recording_view.h"
#include "support/suite_tree.h"
#include "support/temp_image.h"
#include "support/tmpfs_mount.h"
#include "transfer/sha256.h"
#include "transfer/trusted_program.h"
#include "transfer/unpacked_size.h"
#include "transfer_fixture.h"

namespace tillsetup {
namespace {

using testing::filesBelow;
using testing::readFile;
using testing::writeFile;

// Stands in for 7za.exe where a test must see whether and how it ran: its arguments, one a line,
// and its standard input. Asked for a listing, it lists one small entry.
constexpr const char* kRecordingExtractor =
    "#!/bin/sh\nif [ \"$1\" = l ]; then printf -- '--\\nPath = a.zip\\n\\n----------\\n"
    "Path = a\\nSize = 1\\n'; exit 0; fi\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$TILLSETUP_IMAGE/ran.txt\"\n"
    "cat > \"$TILLSETUP_IMAGE/stdin.txt\"\n";

class UnzipArchiveTest : public testing::SuiteTree<testing::buildFtpTree> {
protected:
    void SetUp() override { settings.TrustedDigests = {*sha256File(kSevenZip)}; }

    // A folder of the image holding the real extractor and the POS archive.
    void prepare(const std::string& folder) {
        const auto host = image.host(folder);
        std::filesystem::create_directories(host);
        // copy_file throws when the target exists, so a test can prepare a given folder only once.
        std::filesystem::copy_file(kSevenZip, host / "7za.exe");
        std::filesystem::copy_file(tree() / "tillora64" / "tillora64.zip", host / "tillora64.zip");
    }

    // Replaces the extractor by the recording one; trusted when asked.
    void useRecordingExtractor(const std::string& folder, bool trusted) {
        const auto program = image.host(folder) / "7za.exe";
        std::filesystem::remove(program);
        writeFile(program, kRecordingExtractor, true);
        // Computed after the write, as the script's digest differs from the one SetUp trusts;
        // otherwise the list holds one digest that is not the script's.
        settings.TrustedDigests = {trusted ? *sha256File(program) : std::string(64, '0')};
    }

    // The script leaves before writing ran.txt when asked for a listing, so this tells of an
    // extraction only.
    [[nodiscard]] bool extractorRan() const {
        return std::filesystem::exists(image.root() / "ran.txt");
    }

    // Leaves out unzipArchive's last argument, the folder the files are copied into afterwards;
    // the free-space test passes it itself.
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
}

TEST_F(UnzipArchiveTest, FolderWithoutBackslashIsCompleted) {
    prepare("C:\\W\\");
    // The name is in capitals while the file on the image is not, so the lookup must ignore case
    // as Windows does.
    EXPECT_TRUE(unzip("TILLORA64.ZIP", "C:\\W", "C:\\W"));
    EXPECT_TRUE(std::filesystem::is_regular_file(image.host("C:\\W\\tillora\\midas.dll")));
}

// The password goes over the extractor's standard input: on its command line every user of the
// machine could read it.
TEST_F(UnzipArchiveTest,
       RunsTheExtractorOfTheFolderWithOneArgumentPerPathAndThePasswordOnItsInput) {
    prepare("C:\\Work Folder\\");
    useRecordingExtractor("C:\\Work Folder\\", true);
    const UnzipOutcome outcome = unzip("tillora64.zip", "C:\\Work Folder", "C:\\Out Dir\\");
    EXPECT_TRUE(outcome);
    // One argument a line: a path split at its blank would show as two lines, and a password
    // switch as an extra one. The output folder keeps its closing separator, here the host's
    // slash.
    const std::string expected = "x\n" + image.host("C:\\Work Folder\\tillora64.zip").string() +
                                 "\n-tzip\n-r\n-y\n-o" + image.host("C:\\Out Dir").string() + "/\n";
    EXPECT_EQ(readFile(image.root() / "ran.txt"), expected);
    EXPECT_EQ(readFile(image.root() / "stdin.txt"), "k!rom!sa\n");
    EXPECT_TRUE(outcome.extractorRefusal.empty());
}

// Real 7-Zip takes the password from its input, whatever characters it holds.
TEST_F(UnzipArchiveTest, ThePasswordOnTheInputOpensTheArchive) {
    // Blanks, a quote, a closing backslash, text that looks like switches and blanks at both ends:
    // each could go wrong if the password were split, quoted or trimmed on its way.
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
    // The recording extractor is trusted, so a refusal cannot be what keeps it from running.
    useRecordingExtractor("C:\\W\\", true);
    const UnzipOutcome absent = unzip("absent.zip", "C:\\W\\", "C:\\W\\");
    EXPECT_FALSE(absent);
    EXPECT_EQ(absent.why, "it is not in C:\\W\\");
    // The folder is given without its closing backslash, yet the message names it with one: the
    // path is completed before the message is made.
    const UnzipOutcome nowhere = unzip("tillora64.zip", "C:\\Nowhere", "C:\\W\\");
    EXPECT_FALSE(nowhere);
    EXPECT_EQ(nowhere.why, "the folder C:\\Nowhere\\ is missing");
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
    EXPECT_EQ(outcome.extractorRefusal,
              untrustedFileMessage("C:\\W\\7za.exe", *sha256File(image.host("C:\\W\\7za.exe")),
                                   settings));

    // The real 7-Zip, but not among the trusted digests.
    prepare("C:\\V\\");
    settings.TrustedDigests.clear();
    const UnzipOutcome real = unzip("tillora64.zip", "C:\\V\\", "C:\\Out\\");
    EXPECT_FALSE(real);
    EXPECT_FALSE(std::filesystem::exists(image.host("C:\\Out")));
    EXPECT_NE(real.extractorRefusal.find(*sha256File(kSevenZip)), std::string::npos)
        << real.extractorRefusal;
}

TEST_F(UnzipArchiveTest, FailedExtractionSaysHow7ZipEnded) {
    const std::string fatal =
        "7-Zip ended with exit code 2 (a fatal error, e.g. a wrong password or a damaged archive)";
    prepare("C:\\W\\");
    const std::string zip = readFile(image.host("C:\\W\\tillora64.zip"));
    // A zip keeps its directory of entries at the end, so the first half of the file has lost it.
    writeFile(image.host("C:\\W\\broken.zip"), zip.substr(0, zip.size() / 2));
    const UnzipOutcome broken = unzip("broken.zip", "C:\\W\\", "C:\\Broken\\");
    EXPECT_FALSE(broken);
    EXPECT_EQ(broken.why, fatal);

    // Entry names and sizes of a zip can be read without the password, so it is the extraction
    // that fails here.
    settings.ArchivePassword = "not the password";
    const UnzipOutcome wrong = unzip("tillora64.zip", "C:\\W\\", "C:\\Wrong\\");
    EXPECT_FALSE(wrong);
    EXPECT_EQ(wrong.why, fatal);
}

// A small archive that would unpack to far more than allowed, or than the disk holds where it
// goes, unpacks nothing: 7-Zip's listing is read first.
TEST_F(UnzipArchiveTest, AnArchiveThatWouldUnpackTooMuchUnpacksNothing) {
    constexpr std::uint64_t kBomb = 64ULL << 20;
    prepare("C:\\W\\");
    {
        testing::TempDir content;
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written out before 7-Zip packs them.
        std::ofstream(content.path() / "zeros.bin", std::ios::binary)
            << std::string(static_cast<std::size_t>(kBomb), '\0');
        ASSERT_EQ(testing::runHostCommand({kSevenZip.string(), "a", "-tzip", "-bd", "-bso0",
                                           "-pk!rom!sa", image.host("C:\\W\\bomb.zip").string(),
                                           (content.path() / "zeros.bin").string()}),
                  0);
    }
    // The zeros must shrink to under 1 MiB, so that the archive's own size cannot be the reason
    // for a refusal.
    ASSERT_LT(std::filesystem::file_size(image.host("C:\\W\\bomb.zip")), 1U << 20);
    // A disk of its own gives a small, known free space. The mount is a local of the test body, so
    // it lasts through the loop below.
    const testing::TmpfsMount small(image.host("C:\\Small"), "1m");
    if (!small.error().empty()) {
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << small.error();
    }
    const std::string bytes = std::to_string(kBomb) + " bytes";
    // The last two rows copy the default limit before the loop overwrites the settings, so the 16
    // MiB of the first row do not carry over and free space is what decides. In the last row the
    // output folder lies outside the small disk and only thenInto is on it.
    const struct {
        const char* name;
        std::uint64_t maxUnpacked;
        const char* out;
        const char* thenInto;
        std::string why;
    } cases[] = {
        {"beyond MaxUnpackedSize", 16ULL << 20, "C:\\Out1\\", "",
         "it would unpack to " + bytes + ", more than the 16777216 bytes MaxUnpackedSize allows"},
        {"beyond the output folder's free space", settings.MaxUnpackedSize, "C:\\Small\\out\\", "",
         "bytes free for C:\\Small\\out\\"},
        {"beyond the free space of the folder it is copied into", settings.MaxUnpackedSize,
         "C:\\Out2\\", "C:\\Small\\Tillora\\", "bytes free for C:\\Small\\Tillora\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.MaxUnpackedSize = c.maxUnpacked;
        const UnzipOutcome outcome =
            unzipArchive(image.os(), view, settings, "bomb.zip", "C:\\W\\", c.out, c.thenInto);
        EXPECT_FALSE(outcome);
        EXPECT_NE(outcome.why.find(c.why), std::string::npos) << outcome.why;
        EXPECT_EQ(outcome.why.rfind("it would unpack to " + bytes, 0), 0U) << outcome.why;
        // filesBelow is empty for a missing folder too, so this holds whether or not the output
        // folder was created.
        EXPECT_TRUE(filesBelow(image.host(c.out)).empty());
    }
    EXPECT_EQ(filesBelow(image.host("C:\\W")),
              (std::set<std::string>{"7za.exe", "bomb.zip", "tillora64.zip"}))
        << "the listing is not left behind";
}

TEST(ListedUnpackedSizeTest, SumsTheEntriesOfTheListing) {
    const std::string head = "--\nPath = a.zip\nType = zip\nPhysical Size = 723\n\n----------\n";
    // Only Size lines after the line of ten dashes count: 100000 + 3 gives 100003, with the folder
    // adding 0. A sum or a single number too large for 64 bits stays at the maximum instead of
    // wrapping to a small total. Without the dashes the answer is nullopt, so a failed listing is
    // not taken for an archive of zero bytes.
    const struct {
        const char* name;
        std::string listing;
        std::optional<std::uint64_t> size;
    } cases[] = {
        {"files and a folder",
         head + "Path = d\nFolder = +\nSize = 0\n\nPath = d/a\nSize = 100000\n\nPath = b\n"
                "Size = 3\n",
         100003},
        {"Windows line ends", head + "Path = a\r\nSize = 7\r\n", 7},
        {"a size left empty", head + "Path = a\nSize = \nPath = b\nSize = 2\n", 2},
        {"sizes beyond 64 bits stay at the largest",
         head + "Size = 18446744073709551615\nSize = 5\nSize = 99999999999999999999\n",
         std::numeric_limits<std::uint64_t>::max()},
        {"the archive's own lines do not count", "Size = 500\n----------\nSize = 1\n", 1},
        {"no entry part: a failed listing", "Size = 500\nPath = a\n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listedUnpackedSize(c.listing), c.size) << c.name;
    }
}

TEST(ExtractorFailureTest, NamesWhatBecameOfTheRun) {
    // The two flags come before the exit code: the rows with -1 get their text from the flags, and
    // only a run that started and ended is judged by its code. An empty text means success.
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
        // Splitting the text by the Windows rules must give back these six arguments, with -o and
        // its folder joined in one.
        const std::vector<std::string> expected{"x",  c.archive, "-tzip",
                                                "-r", "-y",      std::string("-o") + c.out};
        EXPECT_EQ(platform::splitWindowsCommandLine(text), expected) << text;
    }
}

}  // namespace
}  // namespace tillsetup

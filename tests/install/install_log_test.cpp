// The local installation log: one file per station key, appended, bounded, never a password.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "install/install_log.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using namespace std::chrono_literals;

// A file that cannot be opened gives an empty string. A check that some text is absent would then
// pass, so it needs a check for present text beside it.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class InstallLogTest : public ::testing::Test {
protected:
    // Puts a distinct password in each place the tests cover, three in the settings and one in the
    // state, so that a leak can be traced to its source. The slash in the key tests how a file
    // name is made from it.
    InstallLogTest() {
        settings.DbAdminPassword = "db-secret";
        settings.DefaultFtpPassword = "ftp-default-secret";
        settings.ArchivePassword = "zip-secret";
        state.station.cp_License = "SHOP/0042";
        state.ftpSettings.password = "ftp-row-secret";
    }

    testing::TempDir dir;
    Settings settings;
    WizardState state;
};

TEST_F(InstallLogTest, OneFilePerKeyAppendedWithEveryEventAndNoSecret) {
    {
        // With an empty file path the log is named after the station key inside the folder, and
        // the slash becomes an underscore. The inner block ends this log before a second one opens
        // the same file.
        InstallLog log(dir.path(), {}, settings, state);
        EXPECT_EQ(log.path(), dir.path() / "SHOP_0042.log");
        log.runStarted("10");
        log.stepStarted(30, "Download");
        // 2048 bytes in half a second are 4096 bytes per second, logged as 4.0 KiB/s.
        log.downloadEnded(2048, 500ms);
        // The first flag tells whether the whole report arrived, the second whether the station
        // record was updated. False with true therefore means that only the pos_log row was
        // refused.
        log.statusReported(39, "30", true, true);
        log.statusReported(38, "30", false, false);
        log.statusReported(38, "40", false, true);
        log.warned("the printer 'Ticket' is missing");
        log.noted("the shop is copied in batches");
        log.stepEnded(30, "Download", StepResult::Failed, 1250ms, "a file could not be downloaded");
        log.errorShown("login with db-secret, ftp-row-secret, zip-secret, ftp-default-secret");
        log.runEnded("failed", "30");
    }
    // A second log on the same file must append: its "stored status 30" is looked for together
    // with the entries of the first.
    InstallLog again(dir.path(), {}, settings, state);
    again.runStarted("30");

    const std::string text = readText(dir.path() / "SHOP_0042.log");
    for (const char* entry :
         {"run start, station SHOP/0042, stored status 10", "step 30 start: Download",
          "download 2048 bytes in 0.500 s, 4.0 KiB/s",
          "report 39 info 30: reached the central database",
          "report 38 info 30: did NOT reach the central database",
          "report 38 info 40: station record updated, its pos_log row REFUSED",
          "warning: the printer 'Ticket' is missing", "note: the shop is copied in batches",
          "step 30 end: Download, failed in 1.250 s (a file could not be downloaded)",
          "error: login with ***, ***, ***, ***", "run end: failed, status 30",
          "stored status 30"}) {
        EXPECT_NE(text.find(entry), std::string::npos) << entry << "\n" << text;
    }
    // "ftp-default" is only the start of that password, so a value masked in part would be caught
    // as well.
    for (const char* secret : {"db-secret", "ftp-row-secret", "zip-secret", "ftp-default"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
}

TEST_F(InstallLogTest, AGivenFileServesEveryKeyAndTheSizeIsBounded) {
    // The "logs" folder does not exist yet, so the log has to create it. The station key plays no
    // part in a given file name.
    const auto file = dir.path() / "logs" / "fleet.log";
    InstallLog log(dir.path(), file, settings, state);
    EXPECT_EQ(log.path(), file);
    const std::string line(InstallLog::kMaxLineBytes / 2, 'x');
    // The two extra writes push the text alone past kMaxBytes, whatever the division drops. If ten
    // lines filled the limit, twelve would be written, so the file must be moved to ".1" at least
    // once.
    const auto writes = InstallLog::kMaxBytes / line.size() + 2;
    for (std::size_t i = 0; i < writes; ++i) {
        log.errorShown(line);
    }
    EXPECT_LE(std::filesystem::file_size(file), InstallLog::kMaxBytes);
    EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), InstallLog::kMaxBytes);
    EXPECT_GT(std::filesystem::file_size(file.string() + ".1"), InstallLog::kMaxBytes / 2)
        << "the older part is kept once";
}

// A message naming thousands of names is cut in the log with what was cut counted, so that one
// line never outgrows the log's bound nor leaves an oversized older part behind.
TEST_F(InstallLogTest, AHugeLineIsCutAndTheBoundHolds) {
    const auto file = dir.path() / "huge.log";
    InstallLog log(dir.path(), file, settings, state);
    // About 2.5 MB for each message, written three times.
    const std::string huge(2500 * 1024, 'n');
    for (int i = 0; i < 3; ++i) {
        log.errorShown(huge);
    }
    EXPECT_LE(std::filesystem::file_size(file), InstallLog::kMaxBytes);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".1")) << "three cut lines fit in one";
    const std::string text = readText(file);
    EXPECT_NE(text.find(" more bytes not logged)\n"), std::string::npos);
    // Three cut lines, with 1024 bytes of slack for what the log adds around them.
    EXPECT_LT(text.size(), InstallLog::kMaxLineBytes * 3 + 1024);
}

TEST_F(InstallLogTest, AValueCannotStartALineOfItsOwn) {
    // The key carries a line break followed by a forged final entry, which must not appear as a
    // line of its own.
    state.station.cp_License = "SHOP\n2026-01-01 00:00:00.000 run end: installed, status 120";
    InstallLog log(dir.path(), dir.path() / "one.log", settings, state);
    log.runStarted("10");
    log.errorShown("first\r\nsecond\x1b[2K\tthird");

    const std::string text = readText(dir.path() / "one.log");
    // Two events give exactly two line feeds, so those inside the values were written as visible
    // escapes.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("station SHOP\\n2026-01-01 00:00:00.000 run end: installed, status 120, "
                        "stored status 10\n"),
              std::string::npos)
        << text;
    // Only the escape character itself is replaced; the "[2K" after it is ordinary text and stays.
    EXPECT_NE(text.find("error: first\\r\\nsecond\\x1b[2K\\tthird\n"), std::string::npos) << text;
}

// A log that cannot be written says so where it is named, and a link is never written through.
TEST_F(InstallLogTest, ALostLineIsToldWithThePlace) {
    // Three places that cannot be written: a link to an existing file, a folder, and a path that
    // treats a regular file as a folder.
    const auto target = dir.path() / "target.txt";
    std::ofstream(target) << "kept";
    std::filesystem::create_symlink(target, dir.path() / "link.log");
    std::filesystem::create_directories(dir.path() / "folder.log");
    const struct {
        std::filesystem::path file;
        const char* why;
    } cases[] = {
        {dir.path() / "link.log", "a link, which the log is never written through"},
        {dir.path() / "folder.log", "a folder"},
        {target / "x.log", "Not a directory"},
    };
    for (const auto& c : cases) {
        InstallLog log(dir.path(), c.file, settings, state);
        // Before the first write the place is just the path. The reason is added only once a line
        // has been lost.
        EXPECT_EQ(log.place(), c.file.string());
        log.runStarted("10");
        EXPECT_EQ(log.place(), c.file.string() + " (could not be written: " + c.why + ")");
    }
    // Shows that the line was not written through the link.
    EXPECT_EQ(readText(target), "kept");

    InstallLog writable(dir.path(), dir.path() / "fine.log", settings, state);
    // The counterpart: after a successful write the place stays the bare path.
    writable.runStarted("10");
    EXPECT_EQ(writable.place(), (dir.path() / "fine.log").string());
}

}  // namespace
}  // namespace tillsetup

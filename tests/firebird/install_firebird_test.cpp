/*
 * Runs installFirebird on a station image whose setup, uninstallers and guardian are shell scripts
 * that each add a line to one log, so the log shows what ran and in which order. A Case describes
 * the station before the call and what must be true after it. The Rules test builds that station,
 * calls the installer once with a counting pause function, then compares the result, the log, the
 * number of pauses and the place of the console. The scripts also add and delete the guardian
 * service in the image, which is how a run of one program changes what the installer finds next.
 */
#include "firebird/install_firebird.h"

#include <gtest/gtest.h>

#include "firebird/firebird_names.h"
#include "platform/ini_file.h"
#include "platform/posix/image_services.h"
#include "support/recording_view.h"
#include "support/temp_image.h"
#include "transfer/sha256.h"

namespace tillsetup {
namespace {

using testing::readFile;
using testing::TempImage;
using testing::writeFile;

constexpr const char* kPackage = "C:\\Users\\Kassa\\AppData\\Local\\Temp\\tillsetup\\firebird25";
constexpr const char* kLog = "C:\\log.txt";

// Records a line (a shell word) in C:\log.txt, then runs `extra`.
std::string recorder(const std::string& word, const std::string& extra = {}) {
    // The word goes into the script unquoted, so that "$*" can expand to the script's own
    // arguments; a word with spaces or backslashes must bring its own single quotes. The line is
    // logged before `extra` runs, so it is there even if `extra` fails.
    return "#!/bin/sh\nprintf '%s\\n' " + word + " >> \"$TILLSETUP_IMAGE/drives/c/log.txt\"\n" +
           extra;
}
// Must stand before the two script texts below: they are built from it during start-up, in the
// order of definition.
const std::string kTool = TILLSETUP_IMAGE_TOOL;
// What the setup program leaves: the server folder and the guardian service.
const std::string kRegisterGuardian =
    "mkdir -p \"$TILLSETUP_IMAGE/drives/c/Program Files/Firebird\"\n'" + kTool +
    "' svc add FirebirdGuardianDefaultInstance "
    "'Firebird Guardian - DefaultInstance' --start "
    "'C:\\\\guard.exe'\n";
// Given to those uninstallers that really remove the service; the others just log their run.
const std::string kRemoveGuardian = "'" + kTool + "' svc delete FirebirdGuardianDefaultInstance\n";

// None leaves the service out of the image; Stopped and Running register it with state 1 or 4.
enum class Guardian { None, Stopped, Running };

// The defaults describe a station without Firebird, with administrator rights and a complete,
// trusted package, so a row names only what differs. The rows use designated initializers, which
// must follow the order of these fields.
struct Case {
    const char* name = "";
    // One processor selects SuperServer, more select Classic. With the default of 2, rows that do
    // not set it expect SETUP4.
    int processors = 2;
    Guardian guardian = Guardian::None;
    // When false, the registered service is not seen, so no uninstaller is tried and the setup
    // runs even with a guardian in place.
    bool administrator = true;
    // Passed to installFirebird as the root to uninstall. When it is not empty it costs a pause,
    // with or without an uninstaller in it.
    std::string oldRoot{};
    // Folders of older installations, with an uninstaller that removes the service (true) or
    // leaves it (false).
    std::vector<std::pair<std::string, bool>> uninstallers{};
    // Such a folder still ends the search for an old installation: it exists, so later folders are
    // not tried, though nothing can be run in it.
    std::vector<std::string> foldersWithoutUninstaller{};
    bool package = true;
    // When false, the list of trusted digests holds one that does not belong to the setup.
    bool trusted = true;
    bool console = true;         // the package holds ibconsole.exe
    bool consoleTrusted = true;  // and its digest is among the trusted ones
    // False just for a missing package folder. A refused setup or console still gives true.
    bool result = true;
    // SETUP1 and SETUP4 stand for the full SuperServer and Classic command lines, filled in before
    // the comparison.
    std::string log{};  // what ran, in order
    // The rows add up to one pause for dealing with an old installation and one when the guardian
    // is not running after that. A replaced server gives 2, a running guardian with no package
    // gives 0.
    int pauses = 0;
    std::string consoleAt{};  // where ibconsole.exe landed; empty: nowhere
};

// The command line as the script's "$*" shows it: the quotes are gone, the folder is a host path,
// and the arguments are joined by single spaces. This differs from the raw parameter texts, which
// keep their quotes and, for SuperServer, two spaces before /NOCPL.
std::string setupLine(const TempImage& image, bool superServer) {
    const std::string dir = (image.root() / "drives/c/Program Files/Firebird").string();
    return "setup /SP- /VERYSILENT /NORESTART /DIR=" + dir + " /FORCE /COMPONENTS=" +
           (superServer ? "ServerComponent\\SuperServerComponent, "
                          "ServerComponent,DevAdminComponent, ClientComponent"
                        : "ServerComponent\\ClassicServerComponent, ServerComponent, "
                          "DevAdminComponent, ClientComponent") +
           " /NOCPL /COPYFBCLIENT";
}

// The texts as the installer's documentation gives them, written out whole (raw literals, so
// that no escape can hide a difference): 198 and 200 characters.
TEST(installFirebird, ParameterTextsAreKeptCharacterForCharacter) {
    // The missing space after "ServerComponent," and the two spaces before /NOCPL belong to the
    // text and must not be tidied up.
    const std::string superServer =
        R"(setup /SP- /VERYSILENT /NORESTART /DIR="C:\Program Files\Firebird" /FORCE )"
        R"(/COMPONENTS="ServerComponent\SuperServerComponent, ServerComponent,DevAdminComponent, )"
        R"(ClientComponent"  /NOCPL /COPYFBCLIENT)";
    // Two characters longer than the SuperServer text: "Classic" has two letters more than
    // "Super", one more space follows a comma, and one space fewer stands before /NOCPL.
    const std::string classic =
        R"(setup /SP- /VERYSILENT /NORESTART /DIR="C:\Program Files\Firebird" /FORCE )"
        R"(/COMPONENTS="ServerComponent\ClassicServerComponent, ServerComponent, )"
        R"(DevAdminComponent, ClientComponent" /NOCPL /COPYFBCLIENT)";
    EXPECT_EQ(kSuperServerSetupParameters, superServer);
    EXPECT_EQ(kClassicSetupParameters, classic);
    // The lengths guard the literals themselves: if a constant and its copy here were changed
    // alike, the comparisons above would still pass.
    EXPECT_EQ(superServer.size(), 198U);
    EXPECT_EQ(classic.size(), 200U);
}

// With a registered guardian and no old root, the known folders are searched in a fixed order and
// the search stops at the first that exists. In "service still registered" that folder has no
// uninstaller, so the one under Program Files (x86) is not run, the service stays, the setup is
// skipped and the stopped guardian is merely started. The console goes into the server's folder if
// there is one, otherwise into the fallback folder if that exists, otherwise nowhere.
TEST(installFirebird, Rules) {
    const std::string pf = "C:\\Program Files\\Firebird\\";
    const Case cases[] = {
        {.name = "one processor: SuperServer",
         .processors = 1,
         .log = "SETUP1\nguard",
         .pauses = 1,
         .consoleAt = pf + "ibconsole.exe"},
        {.name = "several processors: Classic",
         .processors = 4,
         .log = "SETUP4\nguard",
         .pauses = 1,
         .consoleAt = pf + "ibconsole.exe"},
        {.name = "old root uninstalled first",
         .oldRoot = "C:\\Old\\",
         .uninstallers = {{"C:\\Old\\", false}},
         .log = "uninstall C:\\Old\\\nSETUP4\nguard",
         .pauses = 2,
         .consoleAt = pf + "ibconsole.exe"},
        {.name = "old root without uninstaller still pauses",
         .oldRoot = "C:\\Old\\",
         .log = "SETUP4\nguard",
         .pauses = 2,
         .consoleAt = pf + "ibconsole.exe"},
        {.name = "registered guardian: first existing folder uninstalled",
         .guardian = Guardian::Running,
         .uninstallers = {{"C:\\Program Files\\Firebird\\", true},
                          {"C:\\Program Files (x86)\\Firebird\\", true}},
         .log = "uninstall C:\\Program Files\\Firebird\\\nSETUP4\nguard",
         .pauses = 2,
         .consoleAt = pf + "ibconsole.exe"},
        {.name = "later table entry",
         .guardian = Guardian::Stopped,
         .uninstallers = {{"C:\\Program Files (x86)\\Firebird_1_5\\", true},
                          {"C:\\Program Files\\Firebird_1_5\\", true}},
         .log = "uninstall C:\\Program Files\\Firebird_1_5\\\nSETUP4\nguard",
         .pauses = 2,
         .consoleAt = pf + "ibconsole.exe"},
        {.name = "server in a sub-folder: only the parent folder's uninstaller is tried",
         .guardian = Guardian::Stopped,
         .uninstallers = {{"C:\\Program Files\\Firebird\\Firebird_2_1\\", true}},
         .log = "guard",
         .pauses = 2,
         .consoleAt = pf + "ibconsole.exe"},
        {.name = "service still registered: no setup, but sc start",
         .guardian = Guardian::Stopped,
         .uninstallers = {{"C:\\Program Files (x86)\\Firebird\\", true}},
         .foldersWithoutUninstaller = {"C:\\Program Files\\Firebird\\"},
         .log = "guard",
         .pauses = 2,
         .consoleAt = pf + "ibconsole.exe"},
        {.name = "uninstaller that leaves the service",
         .guardian = Guardian::Running,
         .uninstallers = {{"C:\\Program Files\\Firebird\\", false}},
         .log = "uninstall C:\\Program Files\\Firebird\\",
         .pauses = 1,
         .consoleAt = pf + "ibconsole.exe"},
        {.name = "no administrator rights: setup always runs",
         .guardian = Guardian::Stopped,
         .administrator = false,
         .uninstallers = {{"C:\\Program Files\\Firebird\\", true}},
         .log = "SETUP4\nguard",
         .pauses = 1,
         .consoleAt = pf + "ibconsole.exe"},
        {.name = "untrusted setup is not run", .trusted = false, .log = "", .pauses = 1},
        {.name = "untrusted console is not copied",
         .processors = 1,
         .consoleTrusted = false,
         .log = "SETUP1\nguard",
         .pauses = 1},
        {.name = "package without a console installs without one",
         .processors = 1,
         .console = false,
         .log = "SETUP1\nguard",
         .pauses = 1},
        {.name = "missing package folder: only sc start",
         .guardian = Guardian::Stopped,
         .package = false,
         .result = false,
         .log = "guard",
         .pauses = 1},
        {.name = "missing package folder, guardian running",
         .guardian = Guardian::Running,
         .package = false,
         .result = false,
         .log = "",
         .pauses = 0},
        {.name = "console falls back to C:\\corvane",
         .guardian = Guardian::Running,
         .foldersWithoutUninstaller = {"C:\\corvane\\"},
         .log = "",
         .pauses = 1,
         .consoleAt = "C:\\corvane\\ibconsole.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempImage image;
        image.setStation("Processors", std::to_string(c.processors));
        image.setStation("Administrator", c.administrator ? "1" : "0");
        // The setup script registers the service with this same path, so "guard" in the log means
        // a start of the service whether it was there before or has just been installed.
        writeFile(image.host("C:\\guard.exe"), recorder("guard"), true);
        // Works on the same image as the scripts, so the query at the end sees the services they
        // added or deleted.
        platform::posix::StationImage station(image.root());
        platform::posix::ImageServices services(station);
        if (c.guardian != Guardian::None) {
            services.add(kGuardianServiceName, kGuardianDisplayName,
                         c.guardian == Guardian::Running ? 4 : 1, "C:\\guard.exe");
        }
        for (const auto& [folder, removes] : c.uninstallers) {
            // The single quotes keep the spaces, parentheses and backslashes of the folder as they
            // are.
            writeFile(image.host(folder + "unins000.exe"),
                      recorder("'uninstall " + folder + "'", removes ? kRemoveGuardian : ""));
        }
        for (const auto& folder : c.foldersWithoutUninstaller) {
            std::filesystem::create_directories(image.host(folder));
        }
        Settings settings;
        // Without a package there is neither a folder nor a digest for it.
        if (c.package) {
            const auto setup = image.host(std::string(kPackage) + "\\setup.exe");
            writeFile(setup, recorder("\"$*\"", kRegisterGuardian));
            // The digest is taken from the script just written, so the file must exist first. The
            // wrong one has the 64 characters of a SHA-256 in hex, so it is refused for its value
            // and not its form.
            settings.TrustedDigests = {c.trusted ? *sha256File(setup) : std::string(64, 'a')};
            if (c.console) {
                // Spelled with other capitals than the ibconsole.exe expected at the target, so
                // the lookup must not depend on case.
                const auto console = image.host(std::string(kPackage) + "\\IBConsole.exe");
                writeFile(console, "console");
                if (c.consoleTrusted) {
                    // Added apart from the setup's digest, so that a row can trust the setup and
                    // refuse the console.
                    settings.TrustedDigests.push_back(*sha256File(console));
                }
            }
        }
        testing::RecordingView view;
        int pauses = 0;
        // The pause is passed in, so the test counts the waits and checks their length of 500 ms
        // without spending the time.
        FirebirdRuntime runtime{image.os(), view, settings,
                                [&](std::chrono::milliseconds duration) {
                                    EXPECT_EQ(duration.count(), 500);
                                    ++pauses;
                                }};

        EXPECT_EQ(installFirebird(runtime, kPackage, c.oldRoot), c.result);

        std::string expected = c.log;
        for (const auto& [marker, superServer] : {std::pair{"SETUP1", true}, {"SETUP4", false}}) {
            if (const auto at = expected.find(marker); at != std::string::npos) {
                // Both markers are six characters long.
                expected.replace(at, 6, setupLine(image, superServer));
            }
        }
        const std::string log = readFile(image.host(kLog));
        // Each script ends its line with a newline, while the table leaves out the last one. If
        // nothing ran there is no log, and that must read as empty.
        EXPECT_EQ(log, expected.empty() ? "" : expected + "\n");
        EXPECT_EQ(pauses, c.pauses);
        // Both places are checked in each row, so a console copied to the wrong one, or to both,
        // is noticed.
        for (const auto* target :
             {"C:\\Program Files\\Firebird\\ibconsole.exe", "C:\\corvane\\ibconsole.exe"}) {
            EXPECT_EQ(std::filesystem::exists(image.host(target)), c.consoleAt == target) << target;
        }
        // A logged start must also leave the service in state 4, running.
        if (c.log.find("guard") != std::string::npos) {
            EXPECT_EQ(services.queryState({}, kGuardianServiceName), 4U);
        }
    }
}

}  // namespace
}  // namespace tillsetup

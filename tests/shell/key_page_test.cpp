// The key page's OK action on the recording view, with the project's Firebird and FTP servers.
#include "shell/key_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "fixtures/customer_db.h"
#include "platform/ini_file.h"
#include "shell/wizard_session.h"
#include "support/firebird_server.h"
#include "support/ftp_server.h"
#include "support/host_command.h"
#include "support/recording_view.h"
#include "support/shop_fixtures.h"
#include "support/shop_tree_suite.h"
#include "support/unreachable_host.h"

namespace tillsetup {
namespace {

// Each test starts from a station image without Firebird, a customer database and an FTP server
// holding the shop tree. The tests change settings, the image or the database first and build the
// WizardSession afterwards, so that the session starts with the fault in place.
class KeyPageTest : public testing::ShopTreeSuite {
protected:
    KeyPageTest() {
        ftp = serveShopTree({"tillsetup:917360", "pos:s3cret"});
        // The access row and DefaultFtpHost below name the same server, so downloads made through
        // either one end up in a single command list. The row's login has to match one of the
        // accounts served above.
        world.customer().execute(
            {fixtures::insertAccess("FTP_POS1", ftp->host(), "pos", "s3cret", "0")});
        settings = world.settings();
        settings.DefaultFtpHost = ftp->host();
        settings.SupportPageUrl = "https://helpdesk.example/manual";
        settings.TrustedDigests = trustedProgramDigests();
    }

    // Counts the downloads of one file by comparing whole commands: "RETR serveurs.cfg" counts,
    // while the same name behind a directory would not. Zero means that the file was not fetched
    // under that bare name.
    [[nodiscard]] long retrieved(const std::string& name) const {
        const auto commands = ftp->commands();
        return std::count(commands.begin(), commands.end(), "RETR " + name);
    }

    static constexpr const char* kKey = "DEMO-0001";
    // The order of these members matters: the library comes from the server and the world is built
    // on the library, so each must be declared after the one it uses. Destruction then runs the
    // other way round.
    testing::FirebirdServer server = testing::FirebirdServer::fromEnvironment();
    db::ClientLibrary library = server.library();
    fixtures::CustomerWorld world{library};
    std::unique_ptr<testing::FtpServer> ftp;
    testing::TempImage image;  // a station without Firebird
    Settings settings;
    testing::RecordingView view;
};

TEST_F(KeyPageTest, FirebirdThatCannotBeMadeToWorkLeadsToTheSupportPage) {
    // This relies on the setup program's digest being the last in the list. The archive itself is
    // still fetched once, as the count below shows, so the run fails after the download and not
    // because of it.
    settings.TrustedDigests.pop_back();  // the setup program is not run
    WizardSession session(image.os(), view, settings);

    session.wizard().confirmKey(kKey);

    EXPECT_EQ(view.currentPage(), Page::Key);
    EXPECT_EQ(session.customers().lastFailure(), FirebirdFailure::ClientMissing);
    EXPECT_EQ(retrieved("FireBird25.zip"), 1);
    // The refusal of the setup program, if any, then the connection's own message.
    ASSERT_FALSE(view.messages.empty());
    EXPECT_NE(view.messages.back().find("fbclient"), std::string::npos) << view.messages.back();
    EXPECT_EQ(view.messages.back(),
              "Error with Firebird, please restart your computer or install Firebird Manually\n\n" +
                  session.customers().failureText + "\n");
    // The message repeats the connection's own failure text, so it is searched for the
    // administrator password, which must not reach the screen.
    EXPECT_EQ(view.messages.back().find(world.settings().DbAdminPassword), std::string::npos);
    // Looks at the messages before the last one. Writing i + 1 < size() instead of subtracting
    // from the unsigned size avoids a wrap-around, and with a single message the loop does not
    // run.
    for (std::size_t i = 0; i + 1 < view.messages.size(); ++i) {
        EXPECT_NE(view.messages[i].find("setup.exe"), std::string::npos) << view.messages[i];
    }
    // The window's heading is followed by the location and the reason, never left alone.
    ASSERT_EQ(view.errorWindows.size(), 1U);
    const auto& lines = view.errorWindows[0].lines;
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[0], "There was a error found when installing Tillora:");
    EXPECT_EQ(lines[1], "The central customer database (" + settings.CustomerMasterPath +
                            ") could not be opened on this machine.");
    EXPECT_NE(::testing::PrintToString(lines).find("fbclient"), std::string::npos);
    EXPECT_EQ(view.openedDocuments, std::vector<std::string>{"https://helpdesk.example/manual"});
}

// Firebird is installed again only for a fault on this machine; any other failure of the
// customer database shows error window A with Firebird's reason and leaves Firebird alone.
struct ConnectionFault {
    const char* name;
    // Applied to the fixture's settings before the session is created; the station and the servers
    // stay as they are.
    std::function<void(Settings&)> breakIt;
    KeyPageOutcome outcome;
    bool installsFirebird;
    const char* reason;  // a line of error window A; empty: window B
};

// GoogleTest finds this by argument-dependent lookup and prints the fault's name in failure
// reports. Without it the parameter would be shown as raw bytes.
void PrintTo(const ConnectionFault& fault, std::ostream* out) {
    *out << fault.name;
}

class KeyPageFaultTest : public KeyPageTest,
                         public ::testing::WithParamInterface<ConnectionFault> {};

TEST_P(KeyPageFaultTest, OnlyAFaultOnThisMachineInstallsFirebird) {
    const ConnectionFault& fault = GetParam();
    // With the client library in place the connection attempt gets past loading it, so the outcome
    // depends on the setting that breakIt changed and not on a missing fbclient.
    testing::placeFbclient(image, testing::hostFirebirdClient());
    fault.breakIt(settings);
    WizardSession session(image.os(), view, settings);

    session.wizard().confirmKey(kKey);

    EXPECT_EQ(session.keyPageOutcome(), fault.outcome);
    EXPECT_EQ(view.currentPage(), Page::Key);
    // The installation is looked for in two places, the archive's download and the log file in the
    // image. Both must agree with the fault's flag, so a download without a setup run fails the
    // test too.
    EXPECT_EQ(retrieved("FireBird25.zip"), fault.installsFirebird ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(image.root() / "fixture-log" / "firebird-setup.txt"),
              fault.installsFirebird);
    ASSERT_EQ(view.errorWindows.size(), 1U);
    const auto& lines = view.errorWindows[0].lines;
    const std::string text = ::testing::PrintToString(lines);
    // An empty reason selects the expectations for window B, which also opens the support page.
    // The other branch expects window A and no opened document.
    if (*fault.reason == '\0') {
        // Window B: its heading, then where and why, never the heading alone.
        ASSERT_GE(lines.size(), 3U) << text;
        EXPECT_EQ(lines[0], "There was a error found when installing Tillora:");
        EXPECT_NE(lines[1].find(settings.CustomerMasterPath), std::string::npos) << text;
        EXPECT_NE(text.find("Unable to complete network request"), std::string::npos) << text;
        EXPECT_EQ(view.openedDocuments.size(), 1U);
    } else {
        ASSERT_GE(lines.size(), 2U) << text;
        EXPECT_EQ(lines[0], "Please contact Corvane, Customer database are not available (" +
                                settings.CustomerMasterPath + ")");
        EXPECT_NE(text.find(fault.reason), std::string::npos) << text;
        EXPECT_TRUE(view.openedDocuments.empty());
    }
    EXPECT_EQ(text.find(world.settings().DbAdminPassword), std::string::npos) << text;
}

const ConnectionFault kConnectionFaults[] = {
    {"WrongDbAdminPassword", [](Settings& s) { s.DbAdminPassword = "wrong"; },
     KeyPageOutcome::DatabaseUnreachable, false, "user name and password are not defined"},
    {"MasterMissing", [](Settings& s) { s.CustomerMasterPath = s.CustomerMasterPath + ".gone"; },
     KeyPageOutcome::DatabaseUnreachable, false, ".gone"},
    {"CentralServerDown",
     [](Settings& s) {
         s.CustomerMasterPath = std::string(testing::kUnreachableHost) + ":/central/master.fdb";
     },
     KeyPageOutcome::DatabaseUnreachable, false, "Unable to complete network request"},
    {"NothingAnswersOnThisMachine",
     [](Settings& s) { s.CustomerMasterPath = "127.0.0.1/1:/nowhere/master.fdb"; },
     KeyPageOutcome::FirebirdNotWorking, true, ""},
};

// The fault's name becomes the end of the test's name, so it must be unique and made of letters
// and digits, as in
// "Faults/KeyPageFaultTest.OnlyAFaultOnThisMachineInstallsFirebird/MasterMissing".
INSTANTIATE_TEST_SUITE_P(Faults, KeyPageFaultTest, ::testing::ValuesIn(kConnectionFaults),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(KeyPageTest, OkAndEnterAreIgnoredWhileTheActionRuns) {
    WizardSession session(image.os(), view, settings);
    int attempts = 0;
    // The callback runs while the first action is still busy and presses OK and Enter again from
    // inside it. Only its first call does so; later calls just count, which keeps an action that
    // did start from nesting without end.
    view.onProcessMessages = [&] {
        if (attempts++ == 0) {
            session.wizard().confirmKey(kKey);
            session.wizard().enterPressed(kKey);
        }
    };

    session.wizard().confirmKey(kKey);

    // Proves that the callback ran at all; otherwise the counts below would hold without a second
    // press ever having been tried.
    EXPECT_GE(attempts, 1);
    EXPECT_EQ(view.currentPage(), Page::Summary);
    // One download of each file shows that neither of the nested presses started an action of its
    // own.
    EXPECT_EQ(retrieved("FireBird25.zip"), 1);
    EXPECT_EQ(retrieved("serveurs.cfg"), 1);
    EXPECT_TRUE(view.messages.empty());

    // The callback is removed and the key page shown again, so the second run starts like the
    // first. It fetches serveurs.cfg once more, which brings the total to 2.
    view.onProcessMessages = {};
    view.showPage(Page::Key);
    session.wizard().enterPressed(kKey);  // once it has ended, Enter runs it again
    EXPECT_EQ(view.currentPage(), Page::Summary);
    EXPECT_EQ(retrieved("serveurs.cfg"), 2);
}

TEST_F(KeyPageTest, AnErrorOfTheStationLookupReachesTheGeneralErrorMessage) {
    testing::placeFbclient(image, testing::hostFirebirdClient());
    // The connection still works, and only a query that needs this table fails. Firebird stores
    // unquoted names in upper case, hence POS_PORT in the expected message.
    world.customer().execute({"drop table pos_port"});
    WizardSession session(image.os(), view, settings);

    session.wizard().confirmKey(kKey);

    EXPECT_EQ(view.currentPage(), Page::Key);
    ASSERT_EQ(view.messages.size(), 1U);
    EXPECT_NE(view.messages[0].find("POS_PORT"), std::string::npos) << view.messages[0];
    // The lookup comes before any transfer, so its failure must leave the FTP server without a
    // single command.
    EXPECT_TRUE(ftp->commands().empty());
}

TEST_F(KeyPageTest, AnUnreadableStationColumnIsShownBeforeTheGeneralErrorMessage) {
    testing::placeFbclient(image, testing::hostFirebirdClient());
    // The station's row stays and just one of its columns is gone. This gives two messages in a
    // fixed order: first the one naming the column, then the general one.
    world.customer().execute({"alter table customers drop CC_FIDELITYCARD"});
    WizardSession session(image.os(), view, settings);

    session.wizard().confirmKey(kKey);

    EXPECT_EQ(session.keyPageOutcome(), KeyPageOutcome::StationNotFound);
    EXPECT_EQ(view.currentPage(), Page::Key);
    ASSERT_EQ(view.messages.size(), 2U);
    EXPECT_NE(view.messages[0].find("CC_FIDELITYCARD"), std::string::npos) << view.messages[0];
    // The station exists: no word of an unknown key.
    EXPECT_EQ(view.messages[1], "Error : Please contact Corvane Helpdesk");
    EXPECT_TRUE(ftp->commands().empty());
}

}  // namespace
}  // namespace tillsetup

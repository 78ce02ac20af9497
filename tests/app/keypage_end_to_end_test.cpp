// The key page through the real window, with the project's Firebird and FTP servers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>

#include "app/wizard_window.h"
#include "fixtures/customer_db.h"
#include "qt_test_support.h"
#include "shell/wizard_session.h"
#include "support/firebird_server.h"
#include "support/ftp_server.h"
#include "support/host_command.h"
#include "support/read_rows.h"
#include "support/shop_fixtures.h"
#include "support/shop_tree_suite.h"
#include "support/unreachable_host.h"
#include "transfer/sha256.h"
#include "transfer/trusted_program.h"

namespace tillsetup {
namespace {

using fixtures::insertAccess;

constexpr const char* kKey = "DEMO-0001";

// Puts a real window and session in front of a customer database, an FTP server and a temporary
// station image. A test first adds FTP rows or changes settings and image, then calls openWindow,
// and only then types a key. The lookup runs inside the click on OK, so its effects can be checked
// on the next line: the page, the messages caught by the scripted dialogs, the commands the FTP
// server received and the logs in the image.
class KeyPageEndToEnd : public testing::ShopTreeSuite {
protected:
    KeyPageEndToEnd() {
        testing::ensureQtApplication();
        // The server knows two accounts: the built-in one, used for the Firebird package and the
        // extractor, and the station's own, which the rows in the customer database must name.
        ftp = serveShopTree({"tillsetup:917360", "pos:s3cret"});

        settings = world.settings();
        settings.DefaultFtpHost = ftp->host();
        settings.StationImage = image.root();
        // Without these digests the downloaded package is refused, as the test with the cleared
        // list shows.
        settings.TrustedDigests = trustedProgramDigests();
        image.setStation("Processors", "1");
    }

    // A dead FTP account first, so that the lookup has to go on to the working one.
    void addFtpRows(bool working = true) {
        // Port 1 on the local machine is expected to have no listener, so the first row fails at
        // the connection. With working false the second row reaches the server but its password is
        // refused, which leaves no usable row.
        world.customer().execute({
            insertAccess("FTP_POS0", "127.0.0.1:1", "pos", "s3cret", "1"),
            insertAccess("FTP_POS1", ftp->host(), "pos", working ? "s3cret" : "wrong", "1"),
        });
    }

    // Kept out of the constructor so that a test can still change settings, rows and image before
    // the session is made from them.
    void openWindow() {
        window = std::make_unique<WizardWindow>(dialogs);
        session = std::make_unique<WizardSession>(image.os(), *window, settings);
        window->setWizard(&session->wizard());
        session->wizard().showKeyPage();
        window->show();
    }

    template <typename T>
    T* child(const char* name) {
        T* found = window->findChild<T*>(name);
        // EXPECT is used because ASSERT returns without a value, which a function with a return
        // type does not allow.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    int page() { return child<QStackedWidget>("pages")->currentIndex(); }

    void typeKeyAndPressOk(const std::string& key) {
        auto* field = child<QLineEdit>("stationKey");
        // Going back from a later page may leave the former key in the field; without clearing,
        // the new one would be added to it.
        field->clear();
        QTest::keyClicks(field, QString::fromStdString(key));
        QTest::mouseClick(child<QPushButton>("confirmKey"), Qt::LeftButton);
    }

    [[nodiscard]] std::vector<std::string> ftpCommands(const std::string& verb) const {
        return ftp->arguments(verb);
    }

    // Each run of a setup program adds a line to its log, so the text shows the arguments and the
    // number of lines shows how often it ran.
    [[nodiscard]] std::string fixtureLog(const std::string& name) const {
        return testing::readFile(image.root() / "fixture-log" / name);
    }

    // The order counts: members are made from top to bottom and destroyed in reverse. library
    // needs server, world needs library, and session goes before the window, settings and image it
    // was given.
    testing::FirebirdServer server = testing::FirebirdServer::fromEnvironment();
    db::ClientLibrary library = server.library();
    fixtures::CustomerWorld world{library};
    std::unique_ptr<testing::FtpServer> ftp;
    testing::TempImage image;  // a station without Firebird
    Settings settings;
    testing::ScriptedDialogs dialogs;
    std::unique_ptr<WizardWindow> window;
    std::unique_ptr<WizardSession> session;
};

TEST_F(KeyPageEndToEnd, InstallsFirebirdThenLoadsTheStation) {
    addFtpRows();
    openWindow();
    ASSERT_FALSE(std::filesystem::exists(image.host("C:\\Windows\\System32\\fbclient.dll")));

    // Blanks around the key and lower case are accepted: ' demo-0001 ' is looked up as DEMO-0001.
    typeKeyAndPressOk(" demo-0001 ");

    EXPECT_EQ(dialogs.messages, std::vector<std::string>{});
    EXPECT_TRUE(dialogs.errorWindows.empty());
    ASSERT_EQ(page(), 1);
    EXPECT_EQ(session->customers().lastFailure(), std::nullopt);

    // The package and the extractor came with the built-in account, then the station's server.
    EXPECT_EQ(ftpCommands("USER"),
              (std::vector<std::string>{"tillsetup", "tillsetup", "pos", "pos"}));
    EXPECT_EQ(ftpCommands("RETR"),
              (std::vector<std::string>{"FireBird25.zip", "7za.exe", "serveurs.cfg"}));
    const std::string dir = (image.root() / "drives/c/Program Files/Firebird").string();
    EXPECT_EQ(fixtureLog("firebird-setup.txt"),
              "setup /SP- /VERYSILENT /NORESTART /DIR=" + dir +
                  " /FORCE /COMPONENTS=ServerComponent\\SuperServerComponent, "
                  "ServerComponent,DevAdminComponent, ClientComponent /NOCPL /COPYFBCLIENT\n");
    EXPECT_EQ(fixtureLog("firebird-guardian.txt"), "guardian -forever\n");

    const WizardState& state = session->state();
    EXPECT_EQ(state.station.cp_License, kKey);
    EXPECT_EQ(state.ftpSettings.host, ftp->host());
    EXPECT_EQ(state.ftpSettings.login, "pos");
    EXPECT_EQ(state.ftpSettings.password, "s3cret");
    EXPECT_TRUE(state.ftpSettings.passive);
    EXPECT_TRUE(std::filesystem::exists(image.host(state.workFolder + "serveurs.cfg")));
    EXPECT_EQ(state.station.cus_base_pos, "127.0.0.1:C:\\Tillora\\Data\\SHOP.FDB");
    EXPECT_EQ(state.station.CP_BASE_CENTRALE, "central:/data/central.fdb");  // not mapped
    EXPECT_EQ(state.configFolder, "C:\\Tillora");

    // The station's language (French) on the captions and the stage boxes; its progress shown.
    EXPECT_EQ(child<QLabel>("welcome")->text(), "Bienvenue");
    EXPECT_EQ(child<QPushButton>("next")->text(), "Suivant >");
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the b of "but" would become part of the escape.
    EXPECT_EQ(child<QCheckBox>("stage1")->text(),
              "D\xC3\xA9"
              "but");
    EXPECT_EQ(child<QLabel>("stageHeading")->text(),
              "D\xC3\xA9"
              "but");
    EXPECT_TRUE(child<QPushButton>("next")->isEnabled());

    // Next on the summary page fills it in.
    QTest::mouseClick(child<QPushButton>("next"), Qt::LeftButton);
    EXPECT_EQ(
        window->stationSummary(),
        (std::vector<std::string>{"Boulangerie D\xC3\xA9mo", "Pr\xC3\xAAt pour l'installation",
                                  "Poste n\xC2\xB0 12", "Caisse n\xC2\xB0 2"}));
    EXPECT_TRUE((window->installKind() == InstallKind::New));
    EXPECT_FALSE(window->installKindOffered(InstallKind::Undo));
}

TEST_F(KeyPageEndToEnd, ASecondRunOnTheSameStationFetchesNothingAgain) {
    addFtpRows();
    openWindow();
    typeKeyAndPressOk(kKey);
    ASSERT_EQ(page(), 1);

    // Forgets the first run, so that the list below holds only what the second one fetched.
    ftp->clearCommands();
    QTest::mouseClick(child<QPushButton>("previous"), Qt::LeftButton);
    ASSERT_EQ(page(), 0);
    typeKeyAndPressOk(kKey);

    EXPECT_EQ(page(), 1);
    EXPECT_EQ(ftpCommands("RETR"), std::vector<std::string>{"serveurs.cfg"});
    const std::string setups = fixtureLog("firebird-setup.txt");
    // One line break means one setup run: the second pass did not install Firebird again.
    EXPECT_EQ(std::count(setups.begin(), setups.end(), '\n'), 1);
}

TEST_F(KeyPageEndToEnd, MasterServerDownShowsErrorWindowAAndInstallsNothing) {
    // With a client library already in the image no Firebird installation comes first, so the
    // unreachable server is met on the first attempt.
    testing::placeFbclient(image, testing::hostFirebirdClient());
    settings.CustomerMasterPath = std::string(testing::kUnreachableHost) + ":/central/master.fdb";
    openWindow();

    typeKeyAndPressOk(kKey);

    EXPECT_EQ(page(), 0);
    ASSERT_EQ(dialogs.errorWindows.size(), 1U);
    ASSERT_GE(dialogs.errorWindows[0].lines.size(), 2U);
    EXPECT_EQ(dialogs.errorWindows[0].lines[0],
              "Please contact Corvane, Customer database are not available (" +
                  settings.CustomerMasterPath + ")");
    EXPECT_NE(dialogs.errorWindows[0].lines[1].find("Unable to complete network request"),
              std::string::npos);
    EXPECT_EQ(session->customers().lastFailure(), FirebirdFailure::ServerUnreachable);
    // The master database is asked first; when it does not answer, no FTP server is contacted.
    EXPECT_TRUE(ftp->commands().empty());
    EXPECT_FALSE(std::filesystem::exists(image.root() / "fixture-log"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(KeyPageEndToEnd, MasterDownAfterFirebirdWasInstalledShowsErrorWindowA) {
    settings.CustomerMasterPath = std::string(testing::kUnreachableHost) + ":/central/master.fdb";
    openWindow();

    typeKeyAndPressOk(kKey);

    // No client first (class 3): Firebird is installed, then the server does not answer.
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(fixtureLog("firebird-guardian.txt"), "guardian -forever\n");
    ASSERT_EQ(dialogs.errorWindows.size(), 1U);
    ASSERT_FALSE(dialogs.errorWindows[0].lines.empty());
    EXPECT_EQ(dialogs.errorWindows[0].lines[0],
              "Please contact Corvane, Customer database are not available (" +
                  settings.CustomerMasterPath + ")");
    EXPECT_EQ(session->customers().lastFailure(), FirebirdFailure::ServerUnreachable);
    EXPECT_EQ(dialogs.messages.size(), 1U);  // the second attempt shows Firebird's own text
}

// With the settings' default of no trusted digest, the technician reads which file was refused
// and what to add where, then an error window that says Firebird was not installed for that
// reason (never that the database is out of reach).
TEST_F(KeyPageEndToEnd, AnUntrustedFirebirdPackageIsNamedInTheMessageAndTheErrorWindow) {
    settings.TrustedDigests.clear();
    settings.File = "/home/kassa/.config/tillsetup/tillsetup.ini";
    addFtpRows();
    openWindow();

    typeKeyAndPressOk(kKey);

    EXPECT_EQ(page(), 0);
    const std::string package = session->state().workFolder + "FireBird25.zip";
    ASSERT_EQ(dialogs.messages.size(), 2U);
    // The digest is worked out from the downloaded file itself, so the refused package must still
    // be in the work folder after the refusal.
    EXPECT_EQ(dialogs.messages[0],
              untrustedFileMessage(package, *sha256File(image.host(package)), settings));
    EXPECT_NE(dialogs.messages[0].find("/home/kassa/.config/tillsetup/tillsetup.ini"),
              std::string::npos);
    // Refused means not even unpacked: neither the extraction folder nor a setup log may exist.
    EXPECT_FALSE(std::filesystem::exists(image.host(session->state().workFolder + "firebird25")));
    EXPECT_FALSE(std::filesystem::exists(image.root() / "fixture-log" / "firebird-setup.txt"));
    ASSERT_EQ(dialogs.errorWindows.size(), 1U);
    ASSERT_FALSE(dialogs.errorWindows[0].lines.empty());
    EXPECT_EQ(dialogs.errorWindows[0].lines.back(),
              "Firebird was not installed: " + dialogs.messages[0]);
    EXPECT_EQ(session->keyPageOutcome(), KeyPageOutcome::FirebirdRefused);
}

TEST_F(KeyPageEndToEnd, AnErrorOfTheHostMappingDownloadIsShownAndTheKeyPageStays) {
    testing::placeFbclient(image, testing::hostFirebirdClient());
    addFtpRows();
    // Taking the folder away makes the download of serveurs.cfg fail while the steps before it
    // still work.
    std::filesystem::rename(tree() / "srv", tree() / "srv.gone");
    openWindow();

    typeKeyAndPressOk(kKey);
    // Put back before the first assertion, because a failing ASSERT leaves the function and would
    // skip this line.
    std::filesystem::rename(tree() / "srv.gone", tree() / "srv");

    EXPECT_EQ(page(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_NE(dialogs.messages[0].find("srv"), std::string::npos) << dialogs.messages[0];
    // The station was loaded before the download failed and stays loaded; only the page change is
    // held back.
    EXPECT_EQ(session->state().station.cp_License, kKey);
    EXPECT_TRUE(ftpCommands("RETR").empty());
}

TEST_F(KeyPageEndToEnd, UnknownKeyStaysOnTheKeyPage) {
    testing::placeFbclient(image, testing::hostFirebirdClient());
    addFtpRows();
    openWindow();

    typeKeyAndPressOk(" nope-9999 ");

    EXPECT_EQ(page(), 0);
    // The key as it was looked up comes first, so that a typing error shows.
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{
                  "No station has the key 'NOPE-9999'.\nError : Please contact Corvane Helpdesk"});
    // A failed lookup leaves the station empty, and without a station there are no FTP rows to
    // try.
    EXPECT_TRUE(session->state().station.cp_License.empty());
    EXPECT_TRUE(ftp->commands().empty());
}

TEST_F(KeyPageEndToEnd, NoWorkingFtpRowKeepsTheStationButNotNext) {
    testing::placeFbclient(image, testing::hostFirebirdClient());
    addFtpRows(false);
    openWindow();
    // Switched off by hand first, so that the check at the end shows that the failed lookup did
    // not switch it on.
    window->enableButton(WizardButton::Next, false);

    typeKeyAndPressOk(kKey);

    EXPECT_EQ(page(), 0);
    // Each row's reason: the server that does not answer by its address, the refused login with
    // the server's answer; then the configuration is called bad.
    ASSERT_EQ(dialogs.messages.size(), 1U);
    const std::string& said = dialogs.messages[0];
    // rfind with position 0 can match only at the start, so this tests for a prefix: the result is
    // 0 when the text begins with it and npos otherwise.
    EXPECT_EQ(said.rfind("The FTP server 127.0.0.1:1 does not answer; check that it runs and can "
                         "be reached.\nFTP: cannot log in to ",
                         0),
              0U)
        << said;
    EXPECT_NE(said.find("530"), std::string::npos) << said;
    EXPECT_NE(said.find("\nError : Bad FTP Configuration in ACCESS"), std::string::npos) << said;
    EXPECT_EQ(said.find("wrong"), std::string::npos) << "never a password: " << said;
    EXPECT_EQ(session->state().station.cp_License, kKey);
    EXPECT_FALSE(window->buttonEnabled(WizardButton::Next));
    EXPECT_TRUE(ftpCommands("RETR").empty());
}

TEST_F(KeyPageEndToEnd, AnFtpServerThatIsDownIsNamedAndNoConfigurationIsBlamed) {
    testing::placeFbclient(image, testing::hostFirebirdClient());
    // Only the dead row is present. No login is refused, so the message must end without the
    // sentence on a bad configuration that the test before expects.
    world.customer().execute({insertAccess("FTP_POS0", "127.0.0.1:1", "pos", "s3cret", "1")});
    openWindow();

    typeKeyAndPressOk(kKey);

    EXPECT_EQ(page(), 0);
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"The FTP server 127.0.0.1:1 does not answer; check that it "
                                       "runs and can be reached."});
}

// The undo deletes local files only: a started station whose FTP servers do not answer is
// loaded for it, and Next waits for a server.
TEST_F(KeyPageEndToEnd, AStartedStationWithoutAnFtpServerOffersTheUndoButNotNext) {
    testing::placeFbclient(image, testing::hostFirebirdClient());
    // With code 58 the station counts as started, which is what makes the undo available; the undo
    // later sets the code to 10.
    world.customer().execute({"update cust_post set cp_ps_code = '58'",
                              insertAccess("FTP_POS0", "127.0.0.1:1", "pos", "s3cret", "1")});
    const auto leftOver = image.host("c:\\corvane\\tillora\\old.txt");
    testing::writeFile(leftOver, "left from the stopped installation");
    openWindow();
    // The answer has to be waiting before the undo is clicked, as the question comes up inside
    // that click.
    dialogs.customAnswers = {DialogButton::Yes};

    typeKeyAndPressOk(kKey);

    ASSERT_EQ(page(), 1);
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"The FTP server 127.0.0.1:1 does not answer; check that it "
                                       "runs and can be reached."});
    EXPECT_FALSE(window->buttonEnabled(WizardButton::Next));
    const std::vector<std::string> summary = window->stationSummary();
    EXPECT_NE(std::find(summary.begin(), summary.end(),
                        "No FTP server answers: installing waits until one does; undoing needs none."),
              summary.end())
        << ::testing::PrintToString(summary);

    auto* undo = child<QRadioButton>("undoInstall");
    // A radio button reacts only on its circle and text, and the widget may be wider than both. A
    // click without a position goes to the middle, so the point is put 8 pixels from the left
    // edge, at the circle.
    QTest::mouseClick(undo, Qt::LeftButton, {}, QPoint(8, undo->height() / 2));

    // One question was asked, and its Yes led to both effects below: the file is deleted and the
    // new code is written to the customer database.
    ASSERT_EQ(dialogs.customDialogs.size(), 1U);
    EXPECT_FALSE(std::filesystem::exists(leftOver));
    const auto rows =
        testing::readRows(world.customer().connection(), "select cp_ps_code from cust_post");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].text("cp_ps_code"), "10");
    // Still without a server, Next still waits, and the line still says why.
    EXPECT_FALSE(window->buttonEnabled(WizardButton::Next));
    EXPECT_EQ(window->stationSummary(), summary);
}

}  // namespace
}  // namespace tillsetup

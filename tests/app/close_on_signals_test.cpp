// SIGINT and SIGTERM close the wizard as its close box does, also once the Firebird client
// library, which installs handlers of its own, is loaded and attached.
#include <gtest/gtest.h>

#include <QTest>
#include <csignal>

#include "app/close_on_signals.h"
#include "app/wizard_window.h"
#include "db/client_library.h"
#include "qt_test_support.h"
#include "shell/wizard.h"
#include "support/firebird_server.h"
#include "support/read_rows.h"

namespace tillsetup {
namespace {

class SignalsClose : public ::testing::TestWithParam<int> {
protected:
    SignalsClose() {
        testing::ensureQtApplication();
        window = std::make_unique<WizardWindow>(dialogs);
        wizard = std::make_unique<Wizard>(*window, state, texts, Wizard::Hooks{});
        window->setWizard(wizard.get());
        new CloseOnSignals(*window);
        wizard->showKeyPage();
        window->show();
        // As in the program: the handlers are in place before the library loads.
        library = std::make_unique<db::ClientLibrary>(server.library());
        database = std::make_unique<testing::ScratchDatabase>(*library, "signals");
    }

    testing::ScriptedDialogs dialogs;
    WizardState state;
    MessageTexts texts;
    std::unique_ptr<WizardWindow> window;
    std::unique_ptr<Wizard> wizard;
    testing::FirebirdServer server = testing::FirebirdServer::fromEnvironment();
    std::unique_ptr<db::ClientLibrary> library;
    std::unique_ptr<testing::ScratchDatabase> database;
};

TEST_P(SignalsClose, CancelTheInstallationThenCloseTheWindow) {
    wizard->setInstalling(true);
    window->processMessages();  // as the installation does between its steps
    std::raise(GetParam());
    ASSERT_TRUE(QTest::qWaitFor([this] { return wizard->closePending(); }));
    EXPECT_TRUE(state.flags.cancelled);
    EXPECT_TRUE(window->QMainWindow::isVisible()) << "the window outlives the running installation";
    EXPECT_TRUE(dialogs.questions.empty()) << "a close during work does not ask";
    // The library's own handler would have shut every attachment down: the next status report
    // of the installation would then fail.
    EXPECT_EQ(testing::readRows(database->connection(), "select 1 as n from rdb$database")
                  .front()
                  .integer("n"),
              1);

    wizard->setInstalling(false);  // the installation's loop has ended
    EXPECT_TRUE(window->terminated());
    EXPECT_FALSE(window->QMainWindow::isVisible());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalsClose, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& instance) {
                             return std::string(instance.param == SIGTERM ? "Sigterm" : "Sigint");
                         });

}  // namespace
}  // namespace tillsetup

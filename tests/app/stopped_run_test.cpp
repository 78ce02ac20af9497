// A run that stops in the real window (an error, SIGTERM or SIGINT) is a pause: the window offers
// to continue from where it stopped, and nothing was reported as failed by the stop itself.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <functional>

#include "app/qt_dialogs.h"
#include "window_on_world.h"

namespace tillsetup {
namespace {

using Codes = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

const Codes kWholeRun = {"19", "29", "39", "39",  "39",  "49", "59",
                         "79", "89", "99", "109", "119", "120"};

class StoppedRun : public testing::WindowOnWorld {
protected:
    // The key page's OK, the installation kind (the default when none), Next to the
    // installation page.
    void toInstallationPage(const char* kind = nullptr) {
        QTest::keyClicks(child<QLineEdit>("stationKey"), fixtures::InstallWorld::kKey);
        click("confirmKey");
        ASSERT_EQ(page(), 1);
        if (kind != nullptr) {
            auto* choice = child<QRadioButton>(kind);
            ASSERT_TRUE(choice->isVisibleTo(window.get())) << kind;
            // On the round indicator: the rest of the wide button is no target.
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
            ASSERT_TRUE(choice->isChecked()) << kind;
        }
        click("next");
        ASSERT_EQ(page(), 2);
    }
    [[nodiscard]] static bool anyFailure(const Codes& codes) {
        return std::any_of(codes.begin(), codes.end(),
                           [](const std::string& code) { return code.back() == '8'; });
    }
};

TEST_F(StoppedRun, NextContinuesFromTheWindowWithoutRedoingFinishedSteps) {
    // The POS folder cannot be made: the program files step gives up after its tries.
    testing::writeFile(world.image.host("C:\\Tillora"), "in the way");
    openWindow(dialogs);
    toInstallationPage();
    click("next");
    ASSERT_EQ(dialogs.errorWindows.size(), 1U);
    EXPECT_EQ(world.loggedCodes(), (Codes{"19", "29", "39", "39", "39", "49"}));

    // What Next will do is shown before it is pressed.
    auto* continuing = child<QRadioButton>("continueInstall");
    EXPECT_FALSE(continuing->isHidden());
    EXPECT_TRUE(continuing->isChecked());
    EXPECT_NE(
        child<QPlainTextEdit>("installInformation")
            ->toPlainText()
            .toStdString()
            .find("Corrigez la cause puis cliquez sur \xC2\xAB Terminer \xC2\xBB pour reprendre "
                  "\xC3\xA0 \xC2\xAB Copie du programme \xC2\xBB."),
        std::string::npos);

    std::filesystem::remove(world.image.host("C:\\Tillora"));
    world.ftp->clearCommands();
    click("next");

    EXPECT_EQ(world.loggedCodes(), kWholeRun) << "one clean run, nothing done twice";
    EXPECT_EQ(world.centralCode(), "120");
    EXPECT_TRUE(world.retrieved().empty()) << ::testing::PrintToString(world.retrieved());
    EXPECT_TRUE(window->terminated());
    // The button that said what it would do reads as the line named it.
    EXPECT_EQ(child<QPushButton>("next")->text(), "Terminer");
}

// SIGTERM or SIGINT while a step works: the wizard ends within seconds, the step's interruption
// is reported as nothing, and a new start continues to 120 from the window.
struct Stop {
    const char* name;
    const char* bar;  // the progress bar whose first move sends the signal
    int signal;
};

class SignalMidStep : public StoppedRun, public ::testing::WithParamInterface<Stop> {};

TEST_P(SignalMidStep, EndsTheWizardReportsNoFailureAndTheWindowContinues) {
    openWindow(dialogs);
    toInstallationPage();
    Clock::time_point sent{};
    auto* bar = child<QProgressBar>(GetParam().bar);
    QObject::connect(bar, &QProgressBar::valueChanged, window.get(),
                     [&sent, signal = GetParam().signal] {
                         if (sent == Clock::time_point{}) {
                             sent = Clock::now();
                             std::raise(signal);
                         }
                     });
    click("next");

    ASSERT_NE(sent, Clock::time_point{}) << "the step never moved its progress bar";
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->terminated(); }, 5000));
    EXPECT_LT(Clock::now() - sent, std::chrono::seconds(5));
    EXPECT_TRUE(dialogs.errorWindows.empty());
    const Codes stopped = world.loggedCodes();
    EXPECT_FALSE(anyFailure(stopped)) << ::testing::PrintToString(stopped);
    EXPECT_NE(world.centralCode(), "120");

    testing::ScriptedDialogs again;
    openWindow(again);
    toInstallationPage("continueInstall");
    click("next");
    EXPECT_EQ(world.centralCode(), "120") << ::testing::PrintToString(world.loggedCodes());
    const Codes all = world.loggedCodes();
    EXPECT_FALSE(anyFailure(all)) << ::testing::PrintToString(all);
    EXPECT_EQ(std::count(all.begin(), all.end(), "19"), 1)
        << "nothing started anew: " << ::testing::PrintToString(all);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, SignalMidStep,
    ::testing::Values(Stop{"SigtermDuringADownload", "downloadProgress", SIGTERM},
                      Stop{"SigintDuringTheFill", "fillStepsProgress", SIGINT}),
    [](const auto& instance) { return std::string(instance.param.name); });

// A new start after SIGTERM arrives at the summary with "continue" chosen and says where Next
// goes on; Next, Next finish the installation as one run in the central log.
TEST_F(StoppedRun, ARestartAfterSigtermContinuesByDefault) {
    openWindow(dialogs);
    toInstallationPage();
    bool sent = false;
    QObject::connect(child<QProgressBar>("downloadProgress"), &QProgressBar::valueChanged,
                     window.get(), [&sent] {
                         if (!sent) {
                             sent = true;
                             std::raise(SIGTERM);
                         }
                     });
    click("next");
    ASSERT_TRUE(sent);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->terminated(); }, 5000));
    const Codes stopped = world.loggedCodes();
    ASSERT_FALSE(anyFailure(stopped)) << ::testing::PrintToString(stopped);

    testing::ScriptedDialogs again;
    openWindow(again);
    QTest::keyClicks(child<QLineEdit>("stationKey"), fixtures::InstallWorld::kKey);
    click("confirmKey");
    ASSERT_EQ(page(), 1);
    EXPECT_TRUE(child<QRadioButton>("continueInstall")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("newInstall")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("newInstall")->isEnabled()) << "one click away";
    const std::string summary =
        child<QPlainTextEdit>("stationSummary")->toPlainText().toStdString();
    EXPECT_NE(summary.find("Suivant reprend l'installation \xC3\xA0 \xC2\xAB T\xC3\xA9l\xC3\xA9"
                           "chargement \xC2\xBB."),
              std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("Pr\xC3\xAAt pour l'installation"), std::string::npos) << summary;

    click("next");
    ASSERT_EQ(page(), 2);
    click("next");

    EXPECT_EQ(world.centralCode(), "120");
    EXPECT_EQ(world.loggedCodes(), kWholeRun) << "one run: nothing started anew";
}

// Choosing "new installation" on the summary changes what it says Next will do.
TEST_F(StoppedRun, TheSummarySaysWhatTheChosenKindWillDo) {
    world.customer.customer().execute({"update cust_post set cp_ps_code = '58'"});
    openWindow(dialogs);
    QTest::keyClicks(child<QLineEdit>("stationKey"), fixtures::InstallWorld::kKey);
    click("confirmKey");
    ASSERT_EQ(page(), 1);
    auto* memo = child<QPlainTextEdit>("stationSummary");
    EXPECT_NE(memo->toPlainText().toStdString().find("Copie du programme"), std::string::npos);

    auto* fresh = child<QRadioButton>("newInstall");
    QTest::mouseClick(fresh, Qt::LeftButton, {}, QPoint(8, fresh->height() / 2));
    ASSERT_TRUE(fresh->isChecked());
    EXPECT_NE(memo->toPlainText().toStdString().find("Pr\xC3\xAAt pour l'installation"),
              std::string::npos)
        << memo->toPlainText().toStdString();
}

TEST_F(StoppedRun, SigtermBehindAMessageBoxEndsTheWizard) {
    QtDialogs real;
    openWindow(real);
    real.setParent(window.get());
    Clock::time_point sent{};
    // The message box of an unknown key waits for a click that never comes.
    QTimer::singleShot(300, window.get(), [&sent] {
        sent = Clock::now();
        std::raise(SIGTERM);
    });
    QTest::keyClicks(child<QLineEdit>("stationKey"), "NO-SUCH-KEY");
    click("confirmKey");

    ASSERT_TRUE(QTest::qWaitFor([this] { return window->terminated(); }, 5000));
    ASSERT_NE(sent, Clock::time_point{});
    EXPECT_LT(Clock::now() - sent, std::chrono::seconds(5));
}

}  // namespace
}  // namespace tillsetup

/*
 * Drives the real wizard window together with its Wizard, while the hooks merely record that they
 * were called and scripted dialogs answer the questions. Input goes in as QTest clicks and keys or
 * as direct calls on the window and the wizard; the checks then read the widgets, the shared state
 * flags and the recorded calls. Several tests replace the hooks to act from inside a running
 * action, where re-entry and closing matter. Layout checks compare exact pixel places, after
 * pending events have been processed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <string>
#include <vector>

#include "app/wizard_window.h"
#include "qt_test_support.h"
#include "shell/wizard.h"
#include "support/recording_view.h"

namespace tillsetup {
namespace {

// The dialogs, state and texts are declared before the window and the wizard that are built on
// them, so they are destroyed after them. The wizard, declared last of the two, goes before its
// window.
class WizardWindowTest : public ::testing::Test {
protected:
    // Qt needs the application object before any widget exists. The window comes before the
    // wizard, which takes it as its view; setWizard then closes the circle so that clicks reach
    // the wizard.
    WizardWindowTest() {
        testing::ensureQtApplication();
        window = std::make_unique<WizardWindow>(dialogs);
        wizard = std::make_unique<Wizard>(*window, state, texts, hooks());
        window->setWizard(wizard.get());
        wizard->showKeyPage();
        window->show();
    }

    // Each hook leaves a trace that a test can count, and none does real work. The lambdas capture
    // the fixture, so they are valid as long as it lives.
    Wizard::Hooks hooks() {
        return {.confirmKey = [this](const std::string& key) { confirmedKeys.push_back(key); },
                .install = [this] { ++installRuns; },
                .summaryRefresh = [this] { ++summaryRuns; },
                .undo = [this] { ++undoRuns; }};
    }

    template <typename T>
    T* child(const char* name) {
        // EXPECT rather than ASSERT, because ASSERT returns from the function without a value and
        // this one has to return a pointer.
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    // On the indicator: a radio button takes clicks on its indicator and text only.
    void clickRadio(const char* name) {
        auto* radio = child<QRadioButton>(name);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    }
    int page() { return child<QStackedWidget>("pages")->currentIndex(); }

    testing::ScriptedDialogs dialogs;
    WizardState state;
    MessageTexts texts;
    std::unique_ptr<WizardWindow> window;
    std::unique_ptr<Wizard> wizard;
    std::vector<std::string> confirmedKeys;  // as each OK received it
    int installRuns = 0;
    int summaryRuns = 0;
    int undoRuns = 0;
};

TEST_F(WizardWindowTest, OpensOnTheKeyPageWithTheLayoutCaptions) {
    EXPECT_EQ(window->windowTitle(), "TillSetup V6.4");
    EXPECT_EQ(window->centralWidget()->size(), QSize(687, 702));
    EXPECT_EQ(page(), 0);
    // The window's own focus child, which Qt remembers even when the window is not the active one.
    EXPECT_EQ(window->focusWidget(), child<QLineEdit>("stationKey"));
    EXPECT_EQ(child<QLabel>("keyHeader")->text(), "Tillora Installation");
    EXPECT_EQ(child<QPushButton>("confirmKey")->text(), "Ok");
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"cancel", "Cancel"}, {"previous", "Precedent "}, {"next", "Next"}};
    for (const auto& expected : buttons) {
        auto* button = child<QPushButton>(expected.name);
        EXPECT_EQ(button->text(), expected.caption);
        EXPECT_EQ(button->size(), QSize(121, 40));
        EXPECT_TRUE(button->isEnabled());
    }
    for (int box = 1; box <= 12; ++box) {
        auto* check = child<QCheckBox>(QString("stage%1").arg(box).toLatin1().constData());
        // Boxes 1 to 10 are hidden and 11 and 12 are not. isHidden reports a widget's own hiding,
        // so it can be asked while the key page is in front; isVisible would be false for all
        // twelve there.
        EXPECT_EQ(check->isHidden(), box <= 10) << box;
        EXPECT_FALSE(check->isEnabled());  // on a disabled panel
    }
    EXPECT_FALSE(child<QProgressBar>("downloadProgress")->isHidden());
    for (const char* hidden : {"filesProgress", "fillStepsProgress", "tableRowsProgress"}) {
        EXPECT_TRUE(child<QProgressBar>(hidden)->isHidden()) << hidden;
    }
    // A maximum of 0 along with a minimum of 0 would turn the bar into Qt's busy indicator.
    EXPECT_EQ(child<QProgressBar>("tableRowsProgress")->maximum(), 1);
    EXPECT_TRUE(child<QRadioButton>("newInstall")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("continueInstall")->isHidden());
    EXPECT_EQ(child<QLabel>("informationLabel")->text(), "Informatie:");
    EXPECT_EQ(child<QLabel>("installHeader")->text(), "Install");
    EXPECT_EQ(child<QStatusBar>("statusBar")->findChildren<QLabel*>().size(), 2);
}

// Where a widget of a page lies in the window's client area.
QRect placeOnPage(QWidget* widget) {
    // Measured from the central widget, so the window frame does not shift the numbers. mapTo
    // accepts only an ancestor of the widget, so this works for widgets inside the central widget.
    const QWidget* client = qobject_cast<QMainWindow*>(widget->window())->centralWidget();
    return {widget->mapTo(client, QPoint(0, 0)), widget->size()};
}

// Places are x, y, width, height in a client area of 687 by 702. On the key page, for instance,
// the key field ends at 60 + 440 = 500, OK starts 10 further at 510 and ends at 510 + 121 = 631,
// the same right edge as the prompt above it (60 + 571).
TEST_F(WizardWindowTest, ThePagesKeepTheirPlacesAtTheFirstSize) {
    const struct {
        int page;
        const char* name;
        QRect place;
    } cases[] = {
        {0, "keyHeader", {0, 0, 687, 60}},
        {0, "stationKeyPrompt", {60, 180, 571, 30}},
        {0, "stationKey", {60, 220, 440, 50}},
        {0, "confirmKey", {510, 220, 121, 50}},
        {1, "summaryHeader", {0, 0, 687, 60}},
        {1, "welcome", {60, 90, 560, 30}},
        {1, "stationSummary", {60, 130, 560, 140}},
        {1, "newInstall", {60, 300, 560, 28}},
        {1, "continueInstall", {60, 335, 560, 28}},  // hidden, its place kept
        {1, "undoInstall", {60, 370, 560, 28}},
        {2, "installHeader", {0, 0, 687, 60}},
        {2, "stageHeading", {40, 75, 600, 26}},
        {2, "stage11", {40, 105, 600, 26}},
        {2, "stage12", {40, 135, 600, 26}},
        {2, "downloadProgress", {40, 180, 600, 22}},
        {2, "filesProgress", {40, 210, 600, 22}},
        {2, "fillStepsProgress", {40, 240, 600, 22}},
        {2, "tableRowsProgress", {40, 270, 600, 22}},
        {2, "informationLabel", {40, 310, 600, 22}},
        {2, "installInformation", {40, 335, 600, 290}},
    };
    for (const auto& c : cases) {
        window->showPage(static_cast<Page>(c.page));
        // The layout of the page just shown is settled by pending events; without this the places
        // could still be the old ones.
        QApplication::processEvents();
        EXPECT_EQ(placeOnPage(child<QWidget>(c.name)), c.place) << c.name;
    }
}

TEST_F(WizardWindowTest, LongTextsWrapAndPushWhatIsBelowDown) {
    window->showPage(Page::Install);
    // Forty letters without a space cannot be broken at a word, so the three copies joined by
    // spaces give the label just two places to wrap.
    const std::string longHeading(40, 'W');
    window->showStageHeading(longHeading + " " + longHeading + " " + longHeading);
    window->setText(WindowText::KeyPrompt, longHeading + " " + longHeading + " " + longHeading);
    QApplication::processEvents();
    auto* heading = child<QLabel>("stageHeading");
    EXPECT_GT(heading->height(), 26);
    // QRect::bottom() is top + height - 1, so + 5 means a gap of 4 pixels. At the first size that
    // is 75 + 26 - 1 + 5 = 105, the place stage11 has in the table above.
    EXPECT_EQ(placeOnPage(child<QWidget>("stage11")).top(), placeOnPage(heading).bottom() + 5);
    EXPECT_EQ(heading->width(), 600);  // it grows downwards, never wider than the page

    window->showPage(Page::Key);
    QApplication::processEvents();
    auto* prompt = child<QLabel>("stationKeyPrompt");
    EXPECT_GT(prompt->height(), 30);
    // The same sum on the key page: 180 + 30 - 1 + 11 = 220 at the first size, a gap of 10 pixels
    // that must survive the wrapping.
    EXPECT_EQ(placeOnPage(child<QWidget>("stationKey")).top(), placeOnPage(prompt).bottom() + 11);
}

TEST_F(WizardWindowTest, ALargerWindowGivesTheInformationMemoTheRoom) {
    window->showPage(Page::Install);
    window->resize(window->width() + 100, window->height() + 150);
    QApplication::processEvents();
    // The memo takes all the extra height, 290 + 150 = 440, and the extra width, 600 + 100 = 700.
    // The bars above it grow in width alone and keep their y.
    EXPECT_EQ(placeOnPage(child<QWidget>("installInformation")), QRect(40, 335, 700, 440));
    EXPECT_EQ(placeOnPage(child<QWidget>("tableRowsProgress")), QRect(40, 270, 700, 22));
    // The client area is now 787 by 852, so its last pixel is (786, 851); the button stays 10
    // pixels from both edges.
    EXPECT_EQ(placeOnPage(child<QWidget>("next")).bottomRight(), QPoint(776, 841));
}

TEST_F(WizardWindowTest, NextAndPreviousFollowThePageRing) {
    // Filled in after the wizard was built, yet the captions below come from here: the wizard has
    // to work on the fixture's own texts, not on a copy made at the start.
    texts.messages = {{"POS_5", "EN", "Next >"}, {"POS_45", "EN", "Install"}};

    click("next");  // key page -> summary; updateButtons ran for the key page
    EXPECT_EQ(page(), 1);
    EXPECT_FALSE(child<QPushButton>("previous")->isEnabled());
    EXPECT_EQ(child<QPushButton>("next")->text(), "Next >");
    EXPECT_EQ(summaryRuns, 0);

    click("next");  // summary -> installation; the summary was refreshed first
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(summaryRuns, 1);
    EXPECT_TRUE(child<QPushButton>("previous")->isEnabled());
    EXPECT_EQ(child<QPushButton>("next")->text(), "Next >");

    // The caption turns to "Install" after the first press on this page, not on arriving there,
    // and further presses leave it so.
    for (int press = 1; press <= 2; ++press) {  // each Next installs, the page stays
        click("next");
        EXPECT_EQ(page(), 2);
        EXPECT_EQ(installRuns, press);
        EXPECT_EQ(child<QPushButton>("next")->text(), "Install");
    }

    click("previous");
    EXPECT_EQ(page(), 1);
    click("previous");
    EXPECT_EQ(page(), 0);
    // The count goes from 1 to 2 over the two presses back taken together; the check does not pin
    // down which of them refreshes. The two installs in between added none.
    EXPECT_EQ(summaryRuns, 2);
    click("previous");  // never wraps from the first page to the last
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(child<QPushButton>("previous")->isEnabled());
}

// No message texts are loaded here, so looking up the caption yields an empty text, which replaces
// the "Next" the window opened with.
TEST_F(WizardWindowTest, NextBeforeAnyStationEmptiesTheNextCaption) {
    click("next");
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(child<QPushButton>("next")->text(), "");
}

// With no installation running, Cancel both sets the flag and terminates the window at once,
// whereas the close box below leaves the flag alone.
TEST_F(WizardWindowTest, CancelOutsideAnInstallationEndsWithoutAQuestion) {
    click("cancel");
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(state.flags.cancelled);
    EXPECT_TRUE(window->terminated());
}

TEST_F(WizardWindowTest, CancelDuringAnInstallationAsksFirst) {
    wizard->setInstalling(true);
    EXPECT_FALSE(child<QPushButton>("next")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("previous")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cancel")->isEnabled());

    // Used up in order: the first Cancel is answered no and changes nothing, the second is
    // answered yes.
    dialogs.answers = {false, true};
    click("cancel");
    ASSERT_EQ(dialogs.questions.size(), 1U);
    EXPECT_EQ(dialogs.questions[0], "Do you want to cancel the installation ?");
    EXPECT_FALSE(state.flags.cancelled);
    click("cancel");
    EXPECT_TRUE(state.flags.cancelled);
    // The yes only raises the flag. The window has to outlive the installation, which is still
    // running and using it.
    EXPECT_FALSE(window->terminated());

    // Moved off the key page first, because Previous is disabled there and could not show that the
    // end of the installation enables it again.
    window->showPage(Page::Install);
    wizard->setInstalling(false);
    EXPECT_TRUE(child<QPushButton>("next")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("previous")->isEnabled());
}

TEST_F(WizardWindowTest, KeyFieldUpperCasesAndEnterActsAsOk) {
    auto* key = child<QLineEdit>("stationKey");
    QTest::keyClicks(key, "ab-12c");
    EXPECT_EQ(key->text(), "AB-12C");
    EXPECT_EQ(window->stationKey(), "AB-12C");
    QTest::keyClick(key, Qt::Key_Return);
    EXPECT_EQ(confirmedKeys, std::vector<std::string>{"AB-12C"});
    key->setText(" cd-3 ");  // as pasted: the key goes down as it stands
    click("confirmKey");
    // setText goes past the upper-casing that typed keys get, so the lower case and both spaces
    // reach the hook untrimmed.
    EXPECT_EQ(confirmedKeys, (std::vector<std::string>{"AB-12C", " cd-3 "}));
}

TEST_F(WizardWindowTest, OkIsIgnoredWhileItRuns) {
    // The OK action processes window messages; a click or Enter meanwhile must not restart it.
    int depth = 0;
    int maxDepth = 0;
    // The hook presses OK and Enter from inside itself, which stands for a user doing so while
    // messages are processed. If either got through, the hook would call itself again without end.
    wizard->setHooks({.confirmKey = [&](const std::string& key) {
        confirmedKeys.push_back(key);
        // depth returns to 0 when the hook ends, so maxDepth keeps the deepest nesting seen; 2
        // would mean that a press inside the action had started it again.
        maxDepth = std::max(maxDepth, ++depth);
        click("confirmKey");
        QTest::keyClick(child<QLineEdit>("stationKey"), Qt::Key_Return);
        --depth;
    }});
    click("confirmKey");
    EXPECT_EQ(confirmedKeys.size(), 1U);
    EXPECT_EQ(maxDepth, 1);
    click("confirmKey");  // and it can run again once it has ended
    EXPECT_EQ(confirmedKeys.size(), 2U);
}

// Holds the RecordingView fake to the behaviour of the real window: the same steps go to both
// through the View interface and must leave the same kind selected. A change to the selection
// rules in one has to be made in the other.
TEST_F(WizardWindowTest, TheInstallationKindsAreOneExclusiveGroupInTheWindowAndInTheFake) {
    const auto* group = window->findChild<QButtonGroup*>("installKind");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->exclusive());
    EXPECT_EQ(group->buttons().size(), 3);

    // In the order of the three flags in `want`, which are matched to it by index.
    constexpr InstallKind kKinds[] = {InstallKind::New, InstallKind::Continue, InstallKind::Undo};
    const struct {
        const char* what;
        std::vector<std::pair<InstallKind, bool>> steps;  // chosen or withdrawn
        std::array<bool, 3> want;                         // new, continue, undo
    } cases[] = {
        {"as opened", {}, {true, false, false}},
        {"checking one clears the others", {{InstallKind::Undo, true}}, {false, false, true}},
        {"the hidden one too", {{InstallKind::Continue, true}}, {false, true, false}},
        {"clearing the selected one leaves none",
         {{InstallKind::New, false}},
         {false, false, false}},
        {"clearing another one changes nothing",
         {{InstallKind::Undo, false}},
         {true, false, false}},
        {"exclusive again after a clear",
         {{InstallKind::New, false}, {InstallKind::Undo, true}},
         {false, false, true}},
    };
    for (const auto& c : cases) {
        // Both views are new for every case, so each starts from New selected and no choice
        // carries over from the case before.
        WizardWindow fresh(dialogs);
        testing::RecordingView fake;
        const std::pair<const char*, View*> views[] = {{"window", &fresh}, {"fake", &fake}};
        for (const auto& [name, view] : views) {
            for (const auto& [kind, chosen] : c.steps) {
                if (chosen) {
                    view->chooseInstallKind(kind);
                } else {
                    view->withdrawInstallKind(kind);
                }
            }
            for (std::size_t i = 0; i < c.want.size(); ++i) {
                // Each kind is compared with the one selected. After Undo is chosen the results
                // are false, false, true; after the selected kind is withdrawn all three must be
                // false, so installKind() may then equal none of them.
                EXPECT_EQ(view->installKind() == kKinds[i], c.want[i])
                    << c.what << ", " << name << " #" << i;
            }
        }
    }
}

TEST_F(WizardWindowTest, SelectingUndoByAUserClickRunsTheUndoOnce) {
    CustomDialog question;
    question.message = "Undo the previous installation?";
    question.buttons = {DialogButton::Yes, DialogButton::No};
    std::vector<DialogButton> answers;
    // The undo hook asks its question through the window, so the number of answers is also the
    // number of times the undo ran.
    wizard->setHooks({.undo = [&] { answers.push_back(window->askChoice(question)); }});
    // One answer for two questions: the second finds the script empty and gets the first button,
    // Yes.
    dialogs.customAnswers = {DialogButton::No};
    window->showPage(Page::Summary);

    window->chooseInstallKind(InstallKind::Undo);  // the program's own choice starts nothing
    window->chooseInstallKind(InstallKind::New);
    EXPECT_TRUE(answers.empty());

    clickRadio("undoInstall");
    EXPECT_TRUE((window->installKind() == InstallKind::Undo));
    EXPECT_FALSE((window->installKind() == InstallKind::New));
    // The undo runs when the selection changes to it, so a click on the button already selected
    // must not ask again.
    clickRadio("undoInstall");  // already selected
    EXPECT_EQ(answers.size(), 1U);

    // Leaving Undo runs nothing, but it makes the next selection of Undo a change once more.
    clickRadio("newInstall");
    EXPECT_TRUE((window->installKind() == InstallKind::New));
    EXPECT_FALSE((window->installKind() == InstallKind::Undo));
    QTest::keyClick(child<QRadioButton>("undoInstall"), Qt::Key_Space);  // a keyboard click

    // The scripted answer first, then the first button.
    EXPECT_EQ(answers, (std::vector<DialogButton>{DialogButton::No, DialogButton::Yes}));
    ASSERT_EQ(dialogs.customDialogs.size(), 2U);
    EXPECT_EQ(dialogs.customDialogs[1].message, question.message);
}

// With nothing to stop, close() is accepted at once, without a question and without marking the
// run as cancelled.
TEST_F(WizardWindowTest, TheCloseBoxWhenIdleClosesTheWindow) {
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(window->isHidden());
    EXPECT_FALSE(state.flags.cancelled);
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(WizardWindowTest, TheCloseBoxDuringAnInstallationStopsItAndClosesWhenItHasReturned) {
    // The hook plays an installation during which the user closes the window. close() must be
    // refused while it runs, since the click on Next is still on the call stack and will return
    // into the window.
    wizard->setHooks({.install = [&] {
        ++installRuns;
        wizard->setInstalling(true);
        EXPECT_FALSE(window->close());
        EXPECT_FALSE(window->isHidden());
        EXPECT_TRUE(state.flags.cancelled);
        EXPECT_FALSE(window->processMessages());  // transfers and waits give up
        wizard->setInstalling(false);
        // Ending the installing state is not enough to close: the hook itself has not returned
        // yet. The postponed close takes effect after that, as the checks behind the click show.
        EXPECT_FALSE(window->terminated());
    }});
    window->showPage(Page::Install);
    click("next");
    EXPECT_EQ(installRuns, 1);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(window->terminated());
    EXPECT_TRUE(window->isHidden());
    // The wizard stays on the installation page; the postponed close does not move through the
    // page ring.
    EXPECT_EQ(page(), 2);
}

}  // namespace
}  // namespace tillsetup

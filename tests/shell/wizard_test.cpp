// The wizard's long actions and the window's close box, on the recording view.
#include "shell/wizard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/recording_view.h"

namespace tillsetup {
namespace {

// The wizard is built from the three members above it, so it must stay declared last. The tests
// read its effects from the view and the state, and it starts with no hooks set.
struct WizardOnView {
    testing::RecordingView view;
    WizardState state;
    MessageTexts texts;
    Wizard wizard{view, state, texts, {}};
};

// A long action the window starts, and how.
struct Action {
    const char* what;
    Page page;
    void (*start)(Wizard& wizard);
    // Puts the test's function into the hook that start will reach. For the key page this takes a
    // wrapper, since that hook receives the key, which the test does not need.
    void (*hook)(Wizard::Hooks& hooks, std::function<void()> action);
    bool installing;  // it sets the installing state while it runs, as the installation does
};

// OK and Return on the key page share one hook but enter the wizard by different methods, so each
// has its own row.
const Action kActions[] = {
    {"install", Page::Install, [](Wizard& wizard) { wizard.nextClicked(); },
     [](Wizard::Hooks& hooks, std::function<void()> action) { hooks.install = std::move(action); },
     true},
    {"key page OK", Page::Key, [](Wizard& wizard) { wizard.confirmKey("KEY"); },
     [](Wizard::Hooks& hooks, std::function<void()> action) {
         hooks.confirmKey = [action = std::move(action)](const std::string&) { action(); };
     },
     false},
    {"key page Return", Page::Key, [](Wizard& wizard) { wizard.enterPressed("KEY"); },
     [](Wizard::Hooks& hooks, std::function<void()> action) {
         hooks.confirmKey = [action = std::move(action)](const std::string&) { action(); };
     },
     false},
    {"undo", Page::Summary, [](Wizard& wizard) { wizard.undoChosen(); },
     [](Wizard::Hooks& hooks, std::function<void()> action) { hooks.undo = std::move(action); },
     false},
};

TEST(Wizard, TheCloseBoxDuringAnActionIsACancelCarriedOutOnceTheActionHasReturned) {
    for (const Action& action : kActions) {
        SCOPED_TRACE(action.what);
        WizardOnView setup;
        setup.view.showPage(action.page);
        int runs = 0;
        Wizard::Hooks hooks;
        // Runs in place of the long action and asks to close from inside it. The close is refused,
        // marked as pending and turned into a cancel.
        action.hook(hooks, [&] {
            ++runs;
            if (action.installing) {
                setup.wizard.setInstalling(true);
            }
            EXPECT_FALSE(setup.wizard.mayClose());
            EXPECT_FALSE(setup.wizard.mayClose());  // closing again while it stops
            EXPECT_TRUE(setup.state.flags.cancelled);
            EXPECT_TRUE(setup.wizard.closePending());
            if (action.installing) {
                setup.wizard.setInstalling(false);
            }
            // Even with the installing state cleared, the window must not go while the action is
            // still on the stack. Only its return carries out the close.
            EXPECT_FALSE(setup.view.terminated);
        });
        setup.wizard.setHooks(hooks);

        action.start(setup.wizard);

        // The expectations inside the hook count for nothing if it never ran, so the run is
        // checked here.
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(setup.view.confirmations.empty());
        EXPECT_TRUE(setup.view.terminated);
        EXPECT_EQ(setup.view.currentPage(), action.page);
    }
}

TEST(Wizard, TheCloseBoxWhenIdleClosesAtOnce) {
    WizardOnView setup;
    // Two ways in which a running mark could be left behind: an action without a hook and one that
    // has ended. After both, closing is allowed at once and no cancel is recorded.
    setup.wizard.undoChosen();  // without an undo hook nothing runs
    setup.wizard.setHooks({.confirmKey = [](const std::string&) {}});
    setup.wizard.confirmKey("KEY");  // an action that has ended leaves nothing running

    EXPECT_TRUE(setup.wizard.mayClose());
    EXPECT_FALSE(setup.wizard.closePending());
    EXPECT_FALSE(setup.state.flags.cancelled);
    EXPECT_FALSE(setup.view.terminated);
}

TEST(Wizard, APendingCloseWaitsForTheOutermostAction) {
    WizardOnView setup;
    // Next pressed while the key page's OK action processes window messages.
    setup.wizard.setHooks({.confirmKey =
                               [&](const std::string&) {
                                   setup.view.showPage(Page::Install);
                                   // The installation runs inside the key action and gets the
                                   // close request. When it returns, the outer action is still
                                   // running, so terminated must stay false until confirmKey has
                                   // returned too.
                                   setup.wizard.nextClicked();
                                   EXPECT_FALSE(setup.view.terminated);
                               },
                           .install = [&] { EXPECT_FALSE(setup.wizard.mayClose()); }});
    setup.wizard.confirmKey("KEY");
    EXPECT_TRUE(setup.view.terminated);
}

TEST(Wizard, APendingCloseIsCarriedOutWhateverWayTheInstallationEnds) {
    {
        SCOPED_TRACE("an action that fails and leaves the installing state set");
        WizardOnView setup;
        setup.view.showPage(Page::Install);
        setup.wizard.setHooks({.install = [&] {
            setup.wizard.setInstalling(true);
            EXPECT_FALSE(setup.wizard.mayClose());
            // The exception passes through the wizard to the caller, and the pending close is
            // still carried out on the way. The installing state stays set here, so the close
            // cannot depend on its being cleared.
            throw std::runtime_error("disk full");
        }});
        EXPECT_THROW(setup.wizard.nextClicked(), std::runtime_error);
        EXPECT_TRUE(setup.view.terminated);
    }
    {
        SCOPED_TRACE("installing outside any action");
        WizardOnView setup;
        setup.wizard.setInstalling(true);
        EXPECT_FALSE(setup.wizard.mayClose());
        EXPECT_FALSE(setup.view.terminated);
        // With no action running there is no return to wait for, so clearing the installing state
        // is what carries out the close. Inside an action the same call does not do so.
        setup.wizard.setInstalling(false);
        EXPECT_TRUE(setup.view.terminated);
    }
}

}  // namespace
}  // namespace tillsetup

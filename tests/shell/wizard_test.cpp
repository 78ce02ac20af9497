// The wizard's long actions and the window's close box, on the recording view.
#include "shell/wizard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/recording_view.h"

namespace tillsetup {
namespace {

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
    void (Wizard::*start)();
    std::function<void()> Wizard::Hooks::*hook;
    bool installing;  // it sets the installing state while it runs, as the installation does
};

const Action kActions[] = {
    {"install", Page::Install, &Wizard::btvolgendeClick, &Wizard::Hooks::install, true},
    {"key page OK", Page::Key, &Wizard::btLicenseClick, &Wizard::Hooks::license, false},
    {"undo", Page::Summary, &Wizard::rbDelInstallClick, &Wizard::Hooks::undo, false},
};

TEST(Wizard, TheCloseBoxDuringAnActionIsACancelCarriedOutOnceTheActionHasReturned) {
    for (const Action& action : kActions) {
        SCOPED_TRACE(action.what);
        WizardOnView w;
        w.view.showPage(action.page);
        int runs = 0;
        Wizard::Hooks hooks;
        hooks.*action.hook = [&] {
            ++runs;
            if (action.installing) {
                w.wizard.Setis_installing(true);
            }
            EXPECT_FALSE(w.wizard.FormCloseQuery());
            EXPECT_FALSE(w.wizard.FormCloseQuery());  // closing again while it stops
            EXPECT_TRUE(w.state.flags.cancelled);
            EXPECT_TRUE(w.wizard.closePending());
            if (action.installing) {
                w.wizard.Setis_installing(false);
            }
            EXPECT_FALSE(w.view.terminated);
        };
        w.wizard.setHooks(hooks);

        (w.wizard.*action.start)();

        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(w.view.confirmations.empty());
        EXPECT_TRUE(w.view.terminated);
        EXPECT_EQ(w.view.currentPage(), action.page);
    }
}

TEST(Wizard, TheCloseBoxWhenIdleClosesAtOnce) {
    WizardOnView w;
    w.wizard.rbDelInstallClick();  // without an undo hook nothing runs
    w.wizard.setHooks({.license = [] {}});
    w.wizard.btLicenseClick();  // an action that has ended leaves nothing running

    EXPECT_TRUE(w.wizard.FormCloseQuery());
    EXPECT_FALSE(w.wizard.closePending());
    EXPECT_FALSE(w.state.flags.cancelled);
    EXPECT_FALSE(w.view.terminated);
}

TEST(Wizard, APendingCloseWaitsForTheOutermostAction) {
    WizardOnView w;
    // Next pressed while the key page's OK action processes window messages.
    w.wizard.setHooks({.license =
                           [&] {
                               w.view.showPage(Page::Install);
                               w.wizard.btvolgendeClick();
                               EXPECT_FALSE(w.view.terminated);
                           },
                       .install = [&] { EXPECT_FALSE(w.wizard.FormCloseQuery()); }});
    w.wizard.btLicenseClick();
    EXPECT_TRUE(w.view.terminated);
}

TEST(Wizard, APendingCloseIsCarriedOutWhateverWayTheInstallationEnds) {
    {
        SCOPED_TRACE("an action that fails and leaves the installing state set");
        WizardOnView w;
        w.view.showPage(Page::Install);
        w.wizard.setHooks({.install = [&] {
            w.wizard.Setis_installing(true);
            EXPECT_FALSE(w.wizard.FormCloseQuery());
            throw std::runtime_error("disk full");
        }});
        EXPECT_THROW(w.wizard.btvolgendeClick(), std::runtime_error);
        EXPECT_TRUE(w.view.terminated);
    }
    {
        SCOPED_TRACE("installing outside any action");
        WizardOnView w;
        w.wizard.Setis_installing(true);
        EXPECT_FALSE(w.wizard.FormCloseQuery());
        EXPECT_FALSE(w.view.terminated);
        w.wizard.Setis_installing(false);
        EXPECT_TRUE(w.view.terminated);
    }
}

}  // namespace
}  // namespace tillsetup

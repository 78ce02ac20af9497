/*
 * Feeds status codes as text to a real wizard window and checks which stage boxes are ticked and
 * what the stage heading reads. The window gets twelve named stages and is shown on its
 * installation page, then resetProgress and showStoredProgress act on it. The two helpers read the
 * state back from the child widgets by object name, so a renamed widget fails the test.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <QCheckBox>
#include <QLabel>
#include <cstdlib>
#include <string>
#include "qt_app.h"

#include "app/dialogs.h"
#include "app/wizard_window.h"
#include "install/progress_display.h"

namespace tillsetup {
namespace {

// The progress display shows no dialog; any dialog is a failure.
class NoDialogs final : public Dialogs {
public:
    void message(const std::string& text) override { ADD_FAILURE() << "message: " << text; }
    bool confirm(const std::string& question) override {
        ADD_FAILURE() << "confirm: " << question;
        return false;
    }
    DialogButton custom(const CustomDialog& dialog) override {
        ADD_FAILURE() << "dialog: " << dialog.message;
        return DialogButton::Cancel;
    }
    void errorWindow(const ErrorWindowContent&) override { ADD_FAILURE() << "error window"; }
};

std::vector<int> tickedBoxes(const QWidget& window) {
    std::vector<int> ticked;
    for (int box = 1; box <= 12; ++box) {
        const auto* widget = window.findChild<QCheckBox*>(QString("stage%1").arg(box));
        if (widget == nullptr) {
            // A missing box is reported and the loop goes on, so one run names all the missing
            // ones.
            ADD_FAILURE() << "no check box " << box;
        } else if (widget->isChecked()) {
            ticked.push_back(box);
        }
    }
    return ticked;
}

QString infos(const QWidget& window) {
    const auto* label = window.findChild<QLabel*>("stageHeading");
    // The marker text makes a missing label fail the comparison readably instead of dereferencing
    // null.
    return label == nullptr ? QString("<no stage heading>") : label->text();
}

TEST(ProgressWindow, ShowsTheStatusOnTheInstallationPage) {
    testing::qtApp();
    NoDialogs dialogs;
    WizardWindow window(dialogs);
    for (int box = 1; box <= 12; ++box) {
        window.nameStage(box, "Stap " + std::to_string(box));
    }
    window.showPage(Page::Install);
    window.show();

    resetProgress(window);
    showStoredProgress(window, "60");
    showStoredProgress(window, "20");
    QApplication::processEvents();
    // The lower code takes back no tick: after 60 and then 20, boxes 1 to 5 stay ticked while the
    // heading moves to stage 2.
    EXPECT_EQ(tickedBoxes(window), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(infos(window), "Stap 2");

    showStoredProgress(window, "120");
    EXPECT_EQ(tickedBoxes(window), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(infos(window), "Stap 12");

    resetProgress(window);
    QApplication::processEvents();
    // A reset must clear the ticks of a completed run too, and put the heading back on the first
    // stage.
    EXPECT_TRUE(tickedBoxes(window).empty());
    EXPECT_EQ(infos(window), "Stap 1");
}

}  // namespace
}  // namespace tillsetup

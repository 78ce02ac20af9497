/*
 * Checks the choice dialog in two layers: planCustomButtons, called here without an application
 * object, for captions, widths and shifts, and buildChoiceDialog with pressedButton on real Qt
 * widgets. undoDialog makes the input for both. The widget tests call testing::qtApp first, since
 * Qt needs an application object before a widget is made, and the test that reads positions and
 * widths shows the dialog before it does so.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#include "app/choice_dialog.h"
#include "qt_app.h"

namespace tillsetup {
namespace {

// The buttons default to Yes and No, so a case lists them only when their order or number matters.
// Captions are given by position, without saying which button they are meant for.
CustomDialog undoDialog(std::vector<std::string> captions,
                        std::vector<DialogButton> buttons = {DialogButton::Yes, DialogButton::No}) {
    CustomDialog dialog;
    dialog.message = "Do you want to undo the previous installation?";
    dialog.type = DialogType::Warning;
    dialog.buttons = std::move(buttons);
    dialog.captions = std::move(captions);
    dialog.caption = "TILLSETUP";
    return dialog;
}

// Captions are dealt out in the toolkit's order, not in the order the buttons are listed: {No,
// Yes, No} with "first" and "second" expects Yes to get "first" and No to get "second", with the
// repeated No planned just once.
TEST(ChoiceDialog, CaptionsGoToTheButtonsInTheToolkitsOrder) {
    using B = DialogButton;
    // The last two numbers of a plan are widen and shift. "Oui, annuler" has 12 characters, more
    // than ten, so Yes is widened by 10 and No moves by 10 to make room. A button left without a
    // caption expects nullopt, which differs from an empty caption.
    const struct {
        const char* what;
        CustomDialog dialog;
        std::vector<CustomButtonPlan> want;
    } cases[] = {
        {"the undo question",
         undoDialog({"Oui, annuler", "Non"}),
         {{B::Yes, "Yes", "Oui, annuler", false, 10, 0}, {B::No, "No", "Non", false, 0, 10}}},
        {"buttons listed in another order",
         undoDialog({"first", "second"}, {B::No, B::Yes, B::No}),
         {{B::Yes, "Yes", "first", false, 0, 0}, {B::No, "No", "second", false, 0, 0}}},
        {"fewer captions than buttons",
         undoDialog({"Only one"}, {B::Yes, B::No, B::Cancel}),
         {{B::Yes, "Yes", "Only one", false, 0, 0},
          {B::No, "No", std::nullopt, false, 0, 0},
          {B::Cancel, "Cancel", std::nullopt, false, 0, 0}}},
        {"an empty caption is a caption",
         undoDialog({"", "Non"}),
         {{B::Yes, "Yes", "", false, 0, 0}, {B::No, "No", "Non", false, 0, 0}}},
        {"more captions than buttons",
         undoDialog({"a", "b", "c", "d"}),
         {{B::Yes, "Yes", "a", false, 0, 0}, {B::No, "No", "b", false, 0, 0}}},
        {"ten characters do not widen, eleven do",
         undoDialog({"0123456789", "01234567890", "x"}, {B::Ok, B::Cancel, B::Help}),
         {{B::Ok, "OK", "0123456789", false, 0, 0},
          {B::Cancel, "Cancel", "01234567890", false, 10, 0},
          {B::Help, "Help", "x", false, 0, 10}}},
        {"characters, not bytes",
         undoDialog(
             {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
              "y"}),
         {{B::Yes, "Yes",
           "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
           false, 0, 0},
          {B::No, "No", "y", false, 0, 0}}},
    };
    for (const auto& c : cases) {
        const auto plan = planCustomButtons(c.dialog);
        // ASSERT rather than EXPECT, as the loop below indexes want by the plan's size.
        ASSERT_EQ(plan.size(), c.want.size()) << c.what;
        // focusFirst is not compared here; TheDefaultButtonIsFoundByName checks it.
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].button, c.want[i].button) << c.what << " #" << i;
            EXPECT_EQ(plan[i].name, c.want[i].name) << c.what << " #" << i;
            EXPECT_EQ(plan[i].caption, c.want[i].caption) << c.what << " #" << i;
            EXPECT_EQ(plan[i].widen, c.want[i].widen) << c.what << " #" << i;
            EXPECT_EQ(plan[i].shift, c.want[i].shift) << c.what << " #" << i;
        }
    }
}

TEST(ChoiceDialog, TheDefaultButtonIsFoundByName) {
    auto dialog = undoDialog({"Oui", "Non"});
    // This is the button's name, not its caption "Non".
    dialog.defaultButtonName = "No";
    const auto plan = planCustomButtons(dialog);
    EXPECT_FALSE(plan[0].focusFirst);
    EXPECT_TRUE(plan[1].focusFirst);
}

// findChildren follows the object tree, not the screen, hence the sort. Positions are mapped to
// the window so that buttons with different parents can be compared, and they mean something only
// once the layout has run.
std::vector<QPushButton*> buttonsLeftToRight(QMessageBox& box) {
    const auto found = box.findChildren<QPushButton*>();
    std::vector<QPushButton*> buttons(found.begin(), found.end());
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
        return a->mapTo(a->window(), QPoint(0, 0)).x() < b->mapTo(b->window(), QPoint(0, 0)).x();
    });
    return buttons;
}

TEST(ChoiceDialog, TheQtDialogShowsTheCaptionsWidensLongOnesAndReportsTheButton) {
    testing::qtApp();
    auto box = buildChoiceDialog(undoDialog({"Oui, annuler", "Non"}), nullptr);
    box->show();
    // Lets the pending layout work run, as the widths and positions below depend on it.
    QApplication::processEvents();
    EXPECT_EQ(box->windowTitle(), "TILLSETUP");
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(box->text(), "Do you want to undo the previous installation?");

    const auto buttons = buttonsLeftToRight(*box);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->text(), "Oui, annuler");
    EXPECT_EQ(buttons[0]->objectName(), "Yes");
    EXPECT_EQ(buttons[1]->text(), "Non");
    // The 10 is the widening for a caption of more than ten characters, on top of the button's
    // natural width.
    EXPECT_EQ(buttons[0]->width(), buttons[0]->sizeHint().width() + 10);
    // The short caption leaves this button at its natural width, with nothing added.
    EXPECT_EQ(buttons[1]->width(),
              std::max(buttons[1]->sizeHint().width(), buttons[1]->minimumSizeHint().width()));
    // The later button stands right of the widened one, at the layout's spacing.
    EXPECT_GT(buttons[1]->x(), buttons[0]->x() + buttons[0]->width());

    // The click both closes the dialog and settles what pressedButton reports afterwards.
    buttons[0]->click();
    EXPECT_EQ(pressedButton(*box), DialogButton::Yes);
    EXPECT_FALSE(box->isVisible());
}

// Keeps an empty caption, which shows a blank button, apart from a missing one, where the
// toolkit's own text such as "&Yes" stays (the & marks the shortcut letter).
TEST(ChoiceDialog, EachButtonShowsExactlyItsCaptionTheOthersTheToolkits) {
    testing::qtApp();
    using B = DialogButton;
    const struct {
        const char* what;
        CustomDialog dialog;
        std::vector<std::pair<QString, QString>> want;  // button name, text shown
    } cases[] = {
        {"an empty caption", undoDialog({"", "Non"}), {{"Yes", ""}, {"No", "Non"}}},
        {"only empty captions", undoDialog({"", ""}), {{"Yes", ""}, {"No", ""}}},
        {"no captions", undoDialog({}), {{"Yes", "&Yes"}, {"No", "&No"}}},
        {"buttons beyond the captions",
         undoDialog({""}, {B::Yes, B::No, B::Cancel}),
         {{"Yes", ""}, {"No", "&No"}, {"Cancel", "Cancel"}}},
    };
    for (const auto& c : cases) {
        auto box = buildChoiceDialog(c.dialog, nullptr);
        // The lookups by name below would not notice an extra button, so the number is checked as
        // well.
        EXPECT_EQ(static_cast<std::size_t>(box->findChildren<QPushButton*>().size()), c.want.size())
            << c.what;
        for (const auto& [name, text] : c.want) {
            const auto* button = box->findChild<QPushButton*>(name);
            // Stops the test before a null button is used.
            ASSERT_NE(button, nullptr) << c.what << ": " << name.toStdString();
            EXPECT_EQ(button->text(), text) << c.what << ": " << name.toStdString();
        }
    }
}

TEST(ChoiceDialog, ClosingWithoutAButtonIsCancel) {
    testing::qtApp();
    auto box = buildChoiceDialog(undoDialog({"Oui", "Non"}), nullptr);
    // Nothing was clicked, so Cancel is expected although this dialog has no Cancel button.
    EXPECT_EQ(pressedButton(*box), DialogButton::Cancel);
    auto answered = buildChoiceDialog(undoDialog({"Oui", "Non"}), nullptr);
    answered->show();
    // The counterpart: after a click, the button itself is reported and not the Cancel fallback.
    answered->findChild<QPushButton*>("No")->click();
    EXPECT_EQ(pressedButton(*answered), DialogButton::No);
}

}  // namespace
}  // namespace tillsetup

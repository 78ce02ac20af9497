/*
 * Shows a modal message box whose buttons and captions come from a CustomDialog, and reports which
 * button was pressed. A plan is first worked out without any widgets, then turned into a
 * QMessageBox, which is run and asked for its clicked button. One button table drives all of this:
 * its order decides which caption goes to which button, and its names, set as object names, lead
 * from the clicked widget back to the DialogButton.
 */
#include "app/choice_dialog.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <algorithm>
#include <set>

#include "platform/text_encoding.h"

namespace tillsetup {
namespace {

struct ButtonKind {
    DialogButton button;
    const char* name;
    const char* caption;  // the toolkit's own
};

// The toolkit's order and names.
constexpr ButtonKind kButtons[] = {
    {DialogButton::Yes, "Yes", "&Yes"},
    {DialogButton::No, "No", "&No"},
    {DialogButton::Ok, "OK", "OK"},
    {DialogButton::Cancel, "Cancel", "Cancel"},
    {DialogButton::Abort, "Abort", "&Abort"},
    {DialogButton::Retry, "Retry", "&Retry"},
    {DialogButton::Ignore, "Ignore", "&Ignore"},
    {DialogButton::All, "All", "&All"},
    {DialogButton::NoToAll, "NoToAll", "N&o to All"},
    {DialogButton::YesToAll, "YesToAll", "Yes to &All"},
    {DialogButton::Help, "Help", "&Help"},
};

// Counted in characters, not bytes, so accented letters in UTF-8 do not make a caption long;
// exactly 10 characters is still short.
constexpr std::size_t kLongCaption = 10;
constexpr int kWiden = 10;

QMessageBox::Icon toIcon(DialogType type) {
    switch (type) {
        case DialogType::Warning:
            return QMessageBox::Warning;
        case DialogType::Error:
            return QMessageBox::Critical;
        case DialogType::Information:
            return QMessageBox::Information;
        case DialogType::Confirmation:
            return QMessageBox::Question;
        case DialogType::Custom:
            return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// Captions are handed out in table order, not in the order of dialog.buttons, and a button listed
// twice appears once. With Cancel, No and Yes wanted and the captions "Overwrite all" and "Skip",
// Yes takes the first (13 characters, widen 10, shift 0), No takes "Skip" with shift 10, and
// Cancel keeps the toolkit's caption with shift 0.
std::vector<CustomButtonPlan> planCustomButtons(const CustomDialog& dialog) {
    const std::set<DialogButton> wanted(dialog.buttons.begin(), dialog.buttons.end());
    std::vector<CustomButtonPlan> plan;
    std::size_t position = 0;
    int shift = 0;
    bool walking = true;
    for (const ButtonKind& kind : kButtons) {
        if (wanted.count(kind.button) == 0) {
            continue;
        }
        CustomButtonPlan button{kind.button, kind.name, {}, false, 0, 0};
        if (walking && position >= dialog.captions.size()) {
            walking = false;
        }
        if (walking) {
            button.caption = dialog.captions[position];
            button.focusFirst = button.name == dialog.defaultButtonName;
            // The shift is stored before this button's own widening is added, so it counts only
            // the growth of the buttons before it.
            button.shift = shift;
            if (platform::utf8Characters(*button.caption) > kLongCaption) {
                button.widen = kWiden;
                shift += kWiden;
            }
            ++position;
        }
        plan.push_back(std::move(button));
    }
    return plan;
}

std::unique_ptr<QMessageBox> buildChoiceDialog(const CustomDialog& dialog, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(
        toIcon(dialog.type), QString::fromStdString(dialog.caption),
        QString::fromStdString(dialog.message), QMessageBox::NoButton, parent);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // One role for all, so that the buttons stand in the toolkit's order whatever the desktop's
    // button order is: the captions are given in that order.
    for (const CustomButtonPlan& planned : planCustomButtons(dialog)) {
        // The search cannot fail, because every planned button was taken from this same table.
        const auto kind =
            std::find_if(std::begin(kButtons), std::end(kButtons),
                         [&](const ButtonKind& k) { return k.button == planned.button; });
        QPushButton* push = box->addButton(
            planned.caption ? QString::fromStdString(*planned.caption) : QString(kind->caption),
            QMessageBox::ActionRole);
        push->setObjectName(planned.name.c_str());
        if (planned.widen != 0) {
            // The layout moves every later button by what this one grows.
            push->setMinimumWidth(push->sizeHint().width() + planned.widen);
        }
        if (planned.focusFirst) {
            box->setDefaultButton(push);
            push->setFocus();
        }
        // A later call replaces an earlier one, and No comes before Cancel in the table, so Cancel
        // gets the Escape key when both are present.
        if (planned.button == DialogButton::No || planned.button == DialogButton::Cancel) {
            box->setEscapeButton(push);
        }
    }
    return box;
}

DialogButton pressedButton(const QMessageBox& box) {
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked != nullptr) {
        for (const ButtonKind& kind : kButtons) {
            if (clicked->objectName() == kind.name) {
                return kind.button;
            }
        }
    }
    // Reached when no button was clicked or its object name is not in the table.
    return DialogButton::Cancel;
}

DialogButton showChoiceDialog(const CustomDialog& dialog, QWidget* parent) {
    auto box = buildChoiceDialog(dialog, parent);
    box->exec();
    return pressedButton(*box);
}

}  // namespace tillsetup

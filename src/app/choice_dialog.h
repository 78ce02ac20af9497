#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/view.h"

class QMessageBox;
class QWidget;

namespace tillsetup {

// What the caller's captions do to one push button of the dialog.
struct CustomButtonPlan {
    DialogButton button;
    std::string name;                    // the button's component name ("Yes", "No", "OK", ...)
    std::optional<std::string> caption;  // none: the toolkit's own caption stays
    bool focusFirst = false;             // named by DefaultButtonName
    int widen = 0;                       // pixels added to its width
    int shift = 0;                       // pixels it moves to the right
};

// The dialog's push buttons in the toolkit's order (Yes, No, OK, Cancel, Abort, Retry, Ignore,
// All, NoToAll, YesToAll, Help; each once), with the captions given in that order. Walking
// them with a shift starting at 0: a button beyond the last caption ends the walk; a caption
// longer than 10 characters widens its button by 10 pixels and shifts every later button 10
// pixels further to the right.
[[nodiscard]] std::vector<CustomButtonPlan> planCustomButtons(const CustomDialog& dialog);

// Builds the standard message dialog with the caller's window caption and button captions,
// kept above other windows; does not show it. Buttons are named as in the plan.
std::unique_ptr<QMessageBox> buildChoiceDialog(const CustomDialog& dialog, QWidget* parent);

// The button that closed a dialog built here (Cancel when it was closed otherwise).
[[nodiscard]] DialogButton pressedButton(const QMessageBox& box);

// Shows it modally and returns the button pressed.
DialogButton showChoiceDialog(const CustomDialog& dialog, QWidget* parent);

}  // namespace tillsetup

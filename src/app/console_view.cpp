/*
 * Lets the installation logic run with nobody at the screen: dialogs return fixed answers without
 * waiting, and processMessages is where a received signal becomes a single callback and a
 * termination shows up as false.
 */
#include "app/console_view.h"

#include "app/termination_signals.h"

namespace tillsetup {

ConsoleView::ConsoleView(bool confirmUndo, std::function<void()> onInterrupt)
    : confirmUndo_(confirmUndo), onInterrupt_(std::move(onInterrupt)) {}

void ConsoleView::showMessage(const std::string& /*text*/) {}

bool ConsoleView::askConfirmation(const std::string& /*question*/) {
    return true;
}

DialogButton ConsoleView::askChoice(const CustomDialog& /*dialog*/) {
    return confirmUndo_ ? DialogButton::Yes : DialogButton::No;
}

void ConsoleView::showErrorWindow(const ErrorWindowContent& /*content*/) {}

bool ConsoleView::interrupted() const {
    return TerminationSignals::received();
}

bool ConsoleView::processMessages() {
    TerminationSignals::reclaim();
    if (interrupted() && !interruptHandled_) {
        // Set before the call, so that a callback which processes messages again cannot start
        // itself a second time.
        interruptHandled_ = true;
        if (onInterrupt_) {
            onInterrupt_();
        }
    }
    return !terminated_;
}

}  // namespace tillsetup

#include "shell/wizard.h"

#include "core/work_stopped.h"
#include "shell/window_texts.h"

namespace tillsetup {

Wizard::Wizard(View& view, WizardState& state, const MessageTexts& texts, Hooks hooks)
    : view_(view), state_(state), texts_(texts), hooks_(std::move(hooks)) {}

void Wizard::showKeyPage() {
    view_.showPage(Page::Key);
}

void Wizard::updateButtons() {
    const int shown = static_cast<int>(view_.currentPage());
    if (view_.currentPage() == Page::Summary && hooks_.summaryRefresh) {
        hooks_.summaryRefresh();
    }
    view_.setText(WindowText::NextButton, nextIndex(shown) < shown ? texts_.message("POS_45", "")
                                                                   : texts_.message("POS_5", ""));
    view_.enableButton(WizardButton::Previous, previousIndex(shown) < shown);
}

void Wizard::nextClicked() {
    updateButtons();
    const int shown = static_cast<int>(view_.currentPage());
    if (view_.currentPage() == Page::Install && hooks_.install) {
        runAction(hooks_.install);
        if (closePending_) {
            return;
        }
    }
    if (nextIndex(shown) > shown) {
        view_.showPage(static_cast<Page>(nextIndex(shown)));
    }
}

void Wizard::previousClicked() {
    updateButtons();
    const int shown = static_cast<int>(view_.currentPage());
    if (previousIndex(shown) < shown) {
        view_.showPage(static_cast<Page>(previousIndex(shown)));
    }
}

void Wizard::cancelClicked() {
    if (!installing_) {
        state_.flags.cancelled = true;
        view_.terminate();
        return;
    }
    if (view_.askConfirmation(texts_.ownText(texts::kCancelQuestion.english))) {
        state_.flags.cancelled = true;
    }
}

void Wizard::confirmKey(const std::string& typedKey) {
    // The OK action processes window messages while it runs; a second OK meanwhile is ignored.
    if (confirmingKey_ || !hooks_.confirmKey) {
        return;
    }
    confirmingKey_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{confirmingKey_};
    runAction([this, &typedKey] { hooks_.confirmKey(typedKey); });
}

void Wizard::enterPressed(const std::string& typedKey) {
    confirmKey(typedKey);
}

void Wizard::undoChosen() {
    if (hooks_.undo) {
        runAction(hooks_.undo);
    }
}

bool Wizard::mayClose() {
    if (!installing_ && actionsRunning_ == 0) {
        return true;
    }
    // Closing the window mid-way does not ask: the work stops at its next check, and the window
    // must outlive the action that still runs on its stack.
    state_.flags.cancelled = true;
    closePending_ = true;
    return false;
}

bool Wizard::stopRequested() const {
    return closePending_ || (installing_ && state_.flags.cancelled);
}

void Wizard::runAction(const std::function<void()>& action) {
    ++actionsRunning_;
    try {
        action();
    } catch (const WorkStopped&) {
        // What was stopped is no error to show: the stop was asked for.
    } catch (...) {
        endAction();
        throw;
    }
    endAction();
}

void Wizard::endAction() {
    // Once the outermost action has returned nothing is left to wait for, even if it left the
    // installing state set.
    if (--actionsRunning_ == 0 && closePending_) {
        view_.terminate();
    }
}

void Wizard::setInstalling(bool value) {
    installing_ = value;
    view_.enableButton(WizardButton::Next, !value);
    view_.enableButton(WizardButton::Previous, !value);
    if (!value && closePending_ && actionsRunning_ == 0) {
        view_.terminate();
    }
}

}  // namespace tillsetup

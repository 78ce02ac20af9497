#pragma once

#include <functional>
#include <string>

#include "core/view.h"
#include "provisioning/wizard_state.h"
#include "shell/message_texts.h"

namespace tillsetup {

// The wizard window's navigation: the page ring, the button rules, Cancel, the close box and
// the installing state. The window forwards its clicks here.
class Wizard {
public:
    struct Hooks {
        std::function<void(const std::string& typedKey)> confirmKey{};  // the key page's OK
        std::function<void()> install{};         // Next on the installation page
        std::function<void()> summaryRefresh{};  // updateButtons on the summary page
        std::function<void()> undo{};            // the user chose to undo the installation
    };

    Wizard(View& view, WizardState& state, const MessageTexts& texts, Hooks hooks);

    void showKeyPage();
    void nextClicked();
    void previousClicked();
    void cancelClicked();
    // The key page's OK with the key as it was typed.
    void confirmKey(const std::string& typedKey);
    // Return in the key field acts as OK.
    void enterPressed(const std::string& typedKey);
    void undoChosen();
    void updateButtons();

    // The window's close box: true when the window may close now. During an installation or a
    // hook's action it is a confirmed Cancel instead; the close is kept pending and the view is
    // terminated once the running action has returned.
    [[nodiscard]] bool mayClose();
    // A close is waiting for the running action to end; the window stops its work meanwhile.
    [[nodiscard]] bool closePending() const { return closePending_; }
    // The running work is to stop at once: a close is pending, or the installation was cancelled.
    [[nodiscard]] bool stopRequested() const;

    void setInstalling(bool value);
    [[nodiscard]] bool installing() const { return installing_; }

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

private:
    [[nodiscard]] static int nextIndex(int index) { return (index + 1) % 3; }
    [[nodiscard]] static int previousIndex(int index) { return (index + 2) % 3; }
    // Runs a hook's action; when the outermost one ends, a pending close is carried out. An
    // action that was stopped ends quietly.
    void runAction(const std::function<void()>& action);
    void endAction();

    View& view_;
    WizardState& state_;
    const MessageTexts& texts_;
    Hooks hooks_;
    bool installing_ = false;
    bool confirmingKey_ = false;
    int actionsRunning_ = 0;
    bool closePending_ = false;
};

}  // namespace tillsetup

/*
 * Fills the error window's content for one kind of message, taking each text from MessageTexts.
 * Nothing is shown here: the caller may replace or extend the lines afterwards, then calls showIn.
 */
#include "shell/error_window.h"

#include "shell/window_texts.h"

namespace tillsetup {

void ErrorWindow::prepareFor(ErrorWindowKind kind) {
    using namespace texts;
    // Prefers the loaded message with this code and falls back to the translated English text.
    const auto text = [this](const InstallText& which) {
        return texts_.message(which.code, which.english);
    };
    // Set before the switch as the default; Error alone keeps this caption, the other kinds
    // overwrite it.
    content_.closeCaption = texts_.ownText(kFixedCloseButton.english);
    content_.helpdeskLine = texts_.ownText(kHelpdesk.english);
    switch (kind) {
        case ErrorWindowKind::Error:
            content_.caption = text(kErrorCaption);
            // Assignment drops the lines of the previous use, so addLines and setLines must come
            // after prepareFor.
            content_.lines = {text(kInstallError)};
            content_.helpdeskVisible = true;
            break;
        case ErrorWindowKind::FirebirdMissing:
            content_.caption = text(kErrorCaption);
            content_.lines = {text(kFirebirdError)};
            content_.closeCaption = text(kCloseButton);
            content_.helpdeskVisible = true;
            break;
        case ErrorWindowKind::Info:
            content_.caption = text(kInfoCaption);
            content_.lines = {text(kInstallDone)};
            content_.closeCaption = text(kCloseButton);
            content_.helpdeskVisible = false;
            break;
        case ErrorWindowKind::StartError:
            content_.caption = text(kErrorCaption);
            content_.lines = {text(kStartError)};
            content_.closeCaption = text(kCloseButton);
            content_.helpdeskVisible = true;
            break;
    }
}

}  // namespace tillsetup

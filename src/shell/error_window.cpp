#include "shell/error_window.h"

namespace tillsetup {

void ErrorWindow::prepareFor(ErrorWindowKind kind) {
    content_.closeCaption = "Close";
    const auto text = [this](const char* code, const char* fallback) {
        return texts_.message(code, fallback);
    };
    switch (kind) {
        case ErrorWindowKind::Error:
            content_.caption = text("POS_23", "Error");
            content_.lines = {text("POS_19", "There was a error found when installing Tillora:")};
            content_.helpdeskVisible = true;
            break;
        case ErrorWindowKind::FbError:
            content_.caption = text("POS_23", "Error");
            content_.lines = {
                text("POS_25",
                     "Firebird n'a pas \xC3\xA9t\xC3\xA9 trouv\xC3\xA9 ou sa version est "
                     "inf\xC3\xA9rieure \xC3\xA0 2.5.Veuillez installer une bonne version.")};
            content_.closeCaption = text("POS_47", "Close");
            content_.helpdeskVisible = true;
            break;
        case ErrorWindowKind::Info:
            content_.caption = text("POS_24", "Info");
            content_.lines = {text("POS_22", "Installation Done!")};
            content_.closeCaption = text("POS_47", "Close");
            content_.helpdeskVisible = false;
            break;
        case ErrorWindowKind::Error2:
            content_.caption = text("POS_23", "Error");
            content_.lines = {text("POS_18", "There was a error found when starting Tillora:")};
            content_.closeCaption = text("POS_47", "Close");
            content_.helpdeskVisible = true;
            break;
    }
}

}  // namespace tillsetup

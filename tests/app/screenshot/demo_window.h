#pragma once

#include <memory>

#include "app/dialogs.h"
#include "app/wizard_window.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "shell/wizard_session.h"

namespace tillsetup::screenshots {

// The wizard on a settings file in a real window, driven as a technician would for the
// README's pictures. Needs the QApplication.
class DemoWindow {
public:
    DemoWindow(const char* settingsFile, Dialogs& dialogs);

    // Types the key and presses OK; false (and says so) when the key page stays.
    bool openSummary(const char* key);
    void click(const char* button);

    WizardWindow& window() { return window_; }
    WizardSession& session() { return *session_; }

private:
    Settings settings_;
    std::unique_ptr<platform::Platform> os_;
    WizardWindow window_;
    std::unique_ptr<WizardSession> session_;
};

// Saves a picture of the widget; false (and says so) when the file cannot be written.
bool savePicture(QWidget& widget, const char* file);

}  // namespace tillsetup::screenshots

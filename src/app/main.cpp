#include <QApplication>
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <iostream>
#include <string>

#include "app/close_on_signals.h"
#include "app/command_options.h"
#include "app/console_view.h"
#include "app/error_window_widget.h"
#include "app/host.h"
#include "app/qt_dialogs.h"
#include "app/termination_signals.h"
#include "app/wizard_window.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "platform/utf8_path.h"
#include "shell/progress_printer.h"
#include "shell/unattended_install.h"
#include "shell/wizard_session.h"

namespace {

constexpr int kUsageError = static_cast<int>(tillsetup::UnattendedExit::Usage);

// The wizard: the window on the shared core; SIGINT and SIGTERM (Windows: console control events,
// the session's end) close it as its close box does.
int runWizard(int argc, char** argv, const tillsetup::SettingsLoad& loaded,
              tillsetup::platform::Platform& os) {
    QApplication app(argc, argv);

    tillsetup::QtDialogs dialogs;
    tillsetup::WizardWindow window(dialogs);
    tillsetup::ErrorWindowWidget errorWindow(&window);
    dialogs.setParent(&window);
    dialogs.setErrorWindow(&errorWindow);

    tillsetup::WizardSession session(os, window, loaded.settings);
    window.setWizard(&session.wizard());
    session.wizard().showKeyPage();

    new tillsetup::CloseOnSignals(window);  // owned by the window

    window.show();
    if (!loaded.warnings.empty()) {
        std::string text = "Problems in the settings file (defaults used for these):\n";
        for (const auto& warning : loaded.warnings) {
            text += "\n" + warning;
        }
        window.showMessage(text);
    }
    return QApplication::exec();
}

// The unattended mode: the same core and engine on a console view; no application object, so
// no display is needed.
int runUnattended(const tillsetup::CommandOptions& options, const tillsetup::Settings& settings,
                  tillsetup::platform::Platform& os) {
    tillsetup::WizardSession* running = nullptr;
    tillsetup::ConsoleView view(options.kind == tillsetup::RequestedInstall::Undo, [&running] {
        if (running != nullptr) {
            (void)running->wizard().mayClose();
        }
    });
    tillsetup::WizardSession session(os, view, settings, {options.logFile});
    running = &session;
    // The programs the installation runs (7-Zip, the Firebird set-up) print on the standard
    // output: they get the standard error instead, so the progress stays one event per line.
    __gnu_cxx::stdio_filebuf<char> progressBuffer(tillsetup::takeStandardOutput(), std::ios::out);
    std::ostream progress(&progressBuffer);
    tillsetup::ProgressPrinter printer(progress, options.progress, settings, session.state());
    session.follow(printer);
    const auto result = tillsetup::runUnattended(session, view, options.key, options.kind, [] {
        return tillsetup::TerminationSignals::received();
    });
    printer.finished(result);
    return static_cast<int>(result.exit);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything loads the Firebird client library, which chains to handlers it finds.
    tillsetup::TerminationSignals::install();
    const tillsetup::CommandOptions options =
        tillsetup::parseCommandLine(tillsetup::commandLineArguments(argc, argv));
    using Action = tillsetup::CommandOptions::Action;
    switch (options.action) {
        case Action::Help:
            std::cout << options.help;
            return 0;
        case Action::Version:
            std::cout << "tillsetup " << TILLSETUP_VERSION << " (TillSetup V6.4)\n";
            return 0;
        case Action::Error:
            std::cerr << "tillsetup: " << options.error << " (see --help)\n";
            return kUsageError;
        case Action::Wizard:
        case Action::Unattended:
            break;
    }
    const bool unattended = options.action == Action::Unattended;

    const auto& settingsFile = options.settingsFile;
    if (unattended && !std::filesystem::exists(settingsFile)) {
        std::cerr << "tillsetup: the settings file \"" << tillsetup::platform::utf8Of(settingsFile)
                  << "\" does not exist\n";
        return kUsageError;
    }
    auto loaded = tillsetup::loadSettings(settingsFile);
    for (const auto& warning : loaded.warnings) {
        std::cerr << "tillsetup: " << warning << "\n";
    }
    // An unattended run has nobody to judge whether a default may stand in for a faulty line.
    if (unattended && !loaded.warnings.empty()) {
        std::cerr << "tillsetup: the unattended mode needs a settings file without these "
                     "problems; nothing was done\n";
        return kUsageError;
    }
    if (!std::filesystem::exists(settingsFile)) {
        try {
            tillsetup::saveSettings(loaded.settings, settingsFile);
        } catch (const std::exception& e) {
            std::cerr << "tillsetup: " << e.what() << "\n";
        }
    }
    std::unique_ptr<tillsetup::platform::Platform> os;
    try {
        os = tillsetup::openHostPlatform(loaded.settings);
    } catch (const std::exception& e) {
        std::cerr << "tillsetup: " << e.what() << "\n";
        return 1;
    }
    return unattended ? runUnattended(options, loaded.settings, *os)
                      : runWizard(argc, argv, loaded, *os);
}

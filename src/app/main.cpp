#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/qt_dialogs.h"
#include "app/tfrmerrwindow.h"
#include "app/tfrmtillsetup.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "platform/posix/image_setup.h"
#include "shell/wizard_session.h"

namespace {

void printHelp() {
    std::cout << "Usage: tillsetup [--settings FILE] [--help] [--version]\n"
                 "\n"
                 "Provisions one point-of-sale station: type the station key, check the\n"
                 "summary, then run the installation.\n"
                 "\n"
                 "  --settings FILE  read the settings from FILE instead of\n"
                 "                   "
              << tillsetup::defaultSettingsFile().string()
              << "\n"
                 "  --help           show this text and exit\n"
                 "  --version        show the version and exit\n"
                 "\n"
                 "Settings (section [TillSetup]): CustomerMasterPath, DbAdminPassword,\n"
                 "DefaultFtpHost, DefaultFtpLogin, DefaultFtpPassword, ArchivePassword,\n"
                 "SupportPageUrl, StationImage, TrustedDigests. A missing settings file is\n"
                 "created with the defaults, readable by its owner only.\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path settingsFile = tillsetup::defaultSettingsFile();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        }
        if (arg == "--version") {
            std::cout << "tillsetup " << TILLSETUP_VERSION << " (TillSetup V6.4)\n";
            return 0;
        }
        if (arg == "--settings" && i + 1 < argc) {
            settingsFile = argv[++i];
        } else if (arg.rfind("--settings=", 0) == 0) {
            settingsFile = arg.substr(std::string("--settings=").size());
        } else if (arg.rfind("-", 0) == 0 && arg != "-platform") {
            std::cerr << "tillsetup: unknown option '" << arg << "' (see --help)\n";
            return 2;
        }
    }

    auto loaded = tillsetup::loadSettings(settingsFile);
    for (const auto& warning : loaded.warnings) {
        std::cerr << "tillsetup: " << warning << "\n";
    }
    if (!std::filesystem::exists(settingsFile)) {
        try {
            tillsetup::saveSettings(loaded.settings, settingsFile);
        } catch (const std::exception& e) {
            std::cerr << "tillsetup: " << e.what() << "\n";
        }
    }
    const tillsetup::Settings& settings = loaded.settings;
    try {
        tillsetup::platform::posix::initStationImage(settings.StationImage, {});
    } catch (const std::exception& e) {
        std::cerr << "tillsetup: " << e.what() << "\n";
        return 1;
    }
    auto os = tillsetup::platform::openStationImage(settings.StationImage);

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("TillSetup");

    tillsetup::QtDialogs dialogs;
    tillsetup::TfrmTillsetup frmTillsetup(dialogs);
    tillsetup::TfrmErrwindow frmErrwindow(&frmTillsetup);
    dialogs.setParent(&frmTillsetup);
    dialogs.setErrorWindow(&frmErrwindow);

    tillsetup::WizardSession session(*os, frmTillsetup, settings);
    frmTillsetup.setWizard(&session.wizard());
    session.wizard().FormCreate();

    frmTillsetup.show();
    if (!loaded.warnings.empty()) {
        std::string text = "Problems in the settings file (defaults used for these):\n";
        for (const auto& warning : loaded.warnings) {
            text += "\n" + warning;
        }
        frmTillsetup.showMessage(text);
    }
    return QApplication::exec();
}

// Drives the wizard on a settings file to the station summary and saves a picture of the window:
// types the key, presses OK, then Next and Previous so that the summary is filled in.
// Usage: tillsetup-summary-screenshot SETTINGS KEY OUT.png
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <iostream>

#include "app/tfrmtillsetup.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "shell/wizard_session.h"

namespace {

void click(tillsetup::TfrmTillsetup& window, const char* name) {
    QTest::mouseClick(window.findChild<QPushButton*>(name), Qt::LeftButton);
}

// The dialogs of a run without a person: printed, confirmations answered No.
class PrintedDialogs final : public tillsetup::Dialogs {
public:
    void message(const std::string& text) override { std::cerr << "message: " << text << "\n"; }
    bool confirm(const std::string& question) override {
        std::cerr << "question: " << question << "\n";
        return false;
    }
    tillsetup::DialogButton custom(const tillsetup::CustomDialog& dialog) override {
        std::cerr << "dialog: " << dialog.message << "\n";
        return tillsetup::DialogButton::Cancel;
    }
    void errorWindow(const tillsetup::ErrorWindowContent& content) override {
        for (const auto& line : content.lines) {
            std::cerr << "error window: " << line << "\n";
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Usage: tillsetup-summary-screenshot SETTINGS KEY OUT.png\n";
        return 2;
    }
    const auto loaded = tillsetup::loadSettings(argv[1]);
    const tillsetup::Settings& settings = loaded.settings;
    auto os = tillsetup::platform::openStationImage(settings.StationImage);

    QApplication app(argc, argv);
    PrintedDialogs dialogs;
    tillsetup::TfrmTillsetup window(dialogs);
    tillsetup::WizardSession session(*os, window, settings);
    window.setWizard(&session.wizard());
    session.wizard().FormCreate();
    window.show();
    QApplication::processEvents();

    QTest::keyClicks(window.findChild<QLineEdit*>("dxBarCode"), argv[2]);
    click(window, "btLicense");
    if (window.currentPage() != tillsetup::Page::Summary) {
        std::cerr << "tillsetup-summary-screenshot: the key page stayed\n";
        return 1;
    }
    click(window, "btvolgende");
    click(window, "btVorige");
    QApplication::processEvents();
    if (!window.grab().save(argv[3])) {
        std::cerr << "tillsetup-summary-screenshot: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}

// Drives the wizard on a settings file to the station summary and saves a picture of the window:
// types the key, presses OK, then Next and Previous so that the summary is filled in.
// Usage: tillsetup-summary-screenshot SETTINGS KEY OUT.png
#include <QApplication>
#include <iostream>

#include "demo_window.h"

namespace {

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
    QApplication app(argc, argv);
    PrintedDialogs dialogs;
    tillsetup::screenshots::DemoWindow demo(argv[1], dialogs);
    if (!demo.openSummary(argv[2])) {
        return 1;
    }
    demo.click("next");
    demo.click("previous");
    QApplication::processEvents();
    return tillsetup::screenshots::savePicture(demo.window(), argv[3]) ? 0 : 1;
}

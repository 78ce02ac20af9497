// Installs the station of a settings file through the real window, as a technician would, and
// saves two pictures: the installation page while the local database is filled, and the final
// window. Prints how long the installation took.
// Usage: tillsetup-install-screenshot SETTINGS KEY MIDWAY.png FINAL.png
#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <chrono>
#include <iostream>

#include "app/error_window_widget.h"
#include "app/qt_dialogs.h"
#include "demo_window.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "Usage: tillsetup-install-screenshot SETTINGS KEY MIDWAY.png FINAL.png\n";
        return 2;
    }
    QApplication app(argc, argv);
    tillsetup::QtDialogs dialogs;
    tillsetup::screenshots::DemoWindow demo(argv[1], dialogs);
    tillsetup::WizardWindow& window = demo.window();
    tillsetup::ErrorWindowWidget errorWindow(&window);
    dialogs.setParent(&window);
    dialogs.setErrorWindow(&errorWindow);
    if (!demo.openSummary(argv[2])) {
        return 1;
    }
    demo.click("next");

    // Half-way through the fill of the local database.
    bool midwaySaved = false;
    auto* fill = window.findChild<QProgressBar*>("fillStepsProgress");
    QObject::connect(fill, &QProgressBar::valueChanged, &window, [&](int value) {
        if (!midwaySaved && fill->maximum() > 0 && value * 2 >= fill->maximum()) {
            midwaySaved = tillsetup::screenshots::savePicture(window, argv[3]);
        }
    });
    // Modal windows have no one to close them: the final window is saved and closed, any other
    // is printed and answered.
    bool finalSaved = false;
    QTimer modals;
    QObject::connect(&modals, &QTimer::timeout, &window, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == &errorWindow) {
            finalSaved = tillsetup::screenshots::savePicture(errorWindow, argv[4]);
            errorWindow.close();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            std::cerr << "message: " << box->text().toStdString() << "\n";
            box->close();
        }
    });
    modals.start(200);

    const auto started = std::chrono::steady_clock::now();
    demo.click("next");
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "installation: status " << demo.session().state().station.cp_ps_code << " after "
              << seconds << " s\n";
    return midwaySaved && finalSaved && demo.session().state().station.cp_ps_code == "120" ? 0 : 1;
}

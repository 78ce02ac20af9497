// Installs the station of a settings file through the real window, as a technician would, and
// saves two pictures: the installation page while the local database is filled, and the final
// window. Prints how long the installation took.
// Usage: tillsetup-install-screenshot SETTINGS KEY MIDWAY.png FINAL.png
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <iostream>

#include "app/qt_dialogs.h"
#include "app/tfrmerrwindow.h"
#include "app/tfrmtillsetup.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "shell/wizard_session.h"

namespace {

void click(tillsetup::TfrmTillsetup& window, const char* name) {
    QTest::mouseClick(window.findChild<QPushButton*>(name), Qt::LeftButton);
}

bool save(QWidget& widget, const char* file) {
    if (widget.grab().save(file)) {
        return true;
    }
    std::cerr << "tillsetup-install-screenshot: cannot write " << file << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "Usage: tillsetup-install-screenshot SETTINGS KEY MIDWAY.png FINAL.png\n";
        return 2;
    }
    const auto loaded = tillsetup::loadSettings(argv[1]);
    const tillsetup::Settings& settings = loaded.settings;
    auto os = tillsetup::platform::openStationImage(settings.StationImage);

    QApplication app(argc, argv);
    tillsetup::QtDialogs dialogs;
    tillsetup::TfrmTillsetup window(dialogs);
    tillsetup::TfrmErrwindow errorWindow(&window);
    dialogs.setParent(&window);
    dialogs.setErrorWindow(&errorWindow);
    tillsetup::WizardSession session(*os, window, settings);
    window.setWizard(&session.wizard());
    session.wizard().FormCreate();
    window.show();
    QApplication::processEvents();

    QTest::keyClicks(window.findChild<QLineEdit*>("dxBarCode"), argv[2]);
    click(window, "btLicense");
    if (window.currentPage() != tillsetup::Page::Summary) {
        std::cerr << "tillsetup-install-screenshot: the key page stayed\n";
        return 1;
    }
    click(window, "btvolgende");

    // Half-way through the fill of the local database.
    bool midwaySaved = false;
    auto* fill = window.findChild<QProgressBar*>("pbfilldb");
    QObject::connect(fill, &QProgressBar::valueChanged, &window, [&](int value) {
        if (!midwaySaved && fill->maximum() > 0 && value * 2 >= fill->maximum()) {
            midwaySaved = save(window, argv[3]);
        }
    });
    // Modal windows have no one to close them: the final window is saved and closed, any other
    // is printed and answered.
    bool finalSaved = false;
    QTimer modals;
    QObject::connect(&modals, &QTimer::timeout, &window, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == &errorWindow) {
            finalSaved = save(errorWindow, argv[4]);
            errorWindow.close();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            std::cerr << "message: " << box->text().toStdString() << "\n";
            box->close();
        }
    });
    modals.start(200);

    const auto started = std::chrono::steady_clock::now();
    click(window, "btvolgende");
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "installation: status " << session.state().station.cp_ps_code << " after "
              << seconds << " s\n";
    return midwaySaved && finalSaved && session.state().station.cp_ps_code == "120" ? 0 : 1;
}

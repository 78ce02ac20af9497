/*
 * Runs a wizard session over a station image in a visible window and drives it with simulated keys
 * and clicks. The constructor leaves the window on its key page, which openSummary needs.
 */
#include "demo_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <iostream>

namespace tillsetup::screenshots {

// Each member is built from those before it, so their declaration order matters; the session,
// declared last, is destroyed before what it was given.
DemoWindow::DemoWindow(const char* settingsFile, Dialogs& dialogs)
    : settings_(loadSettings(settingsFile).settings),
      os_(platform::openStationImage(settings_.StationImage)),
      window_(dialogs),
      session_(std::make_unique<WizardSession>(*os_, window_, settings_)) {
    window_.setWizard(&session_->wizard());
    session_->wizard().showKeyPage();
    window_.show();
    QApplication::processEvents();
}

void DemoWindow::click(const char* button) {
    QTest::mouseClick(window_.findChild<QPushButton*>(button), Qt::LeftButton);
}

bool DemoWindow::openSummary(const char* key) {
    QTest::keyClicks(window_.findChild<QLineEdit*>("stationKey"), key);
    click("confirmKey");
    // The simulated click is delivered before click returns, so the page can be read at once.
    if (window_.currentPage() != Page::Summary) {
        std::cerr << "the key page stayed\n";
        return false;
    }
    return true;
}

bool savePicture(QWidget& widget, const char* file) {
    // No format is passed, so Qt picks it from the file name's suffix.
    if (widget.grab().save(file)) {
        return true;
    }
    std::cerr << "cannot write " << file << "\n";
    return false;
}

}  // namespace tillsetup::screenshots

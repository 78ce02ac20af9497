#pragma once

#include <QApplication>

namespace tillsetup::testing {

// The one QApplication of a window test program (the offscreen platform unless the
// environment names another).
inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Never destroyed: destroying it at exit, after Qt's own input devices, crashes the program
    // once every test has passed.
    static QApplication* const app = new QApplication(argc, argv);
    return *app;
}

}  // namespace tillsetup::testing

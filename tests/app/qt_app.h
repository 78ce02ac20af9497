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
    static QApplication app(argc, argv);
    return app;
}

}  // namespace tillsetup::testing

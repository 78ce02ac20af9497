#include "qt_test_support.h"

#include <QApplication>
#include <cstdlib>

namespace tillsetup::testing {

void ensureQtApplication() {
    if (QApplication::instance() != nullptr) {
        return;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    static int argc = 1;
    static char name[] = "tillsetup-tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the test program ends
}

}  // namespace tillsetup::testing

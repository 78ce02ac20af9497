/*
 * Creates the shared QApplication through qtApp; repeated calls reuse it.
 */
#include "qt_test_support.h"

#include "qt_app.h"

namespace tillsetup::testing {

void ensureQtApplication() {
    qtApp();
}

}  // namespace tillsetup::testing

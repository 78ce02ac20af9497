#include "app/close_on_signals.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include "app/termination_watch.h"

namespace tillsetup {

CloseOnSignals::CloseOnSignals(QWidget& window) : QObject(&window), window_(window) {
    watchTermination(*this, [this] {
        closeDialogs();
        window_.close();
    });
}

void CloseOnSignals::closeDialogs() {
    // A dialog left open would keep the work behind it waiting for a click that never comes.
    // Each one closed returns to the work that opened it, which sees the window closing.
    constexpr int kEnoughForNestedDialogs = 16;
    for (int i = 0; i < kEnoughForNestedDialogs; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == &window_) {
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->done(QDialog::Rejected);
        } else {
            modal->hide();
        }
    }
}

}  // namespace tillsetup

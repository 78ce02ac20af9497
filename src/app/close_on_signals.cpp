#include "app/close_on_signals.h"

#include <QSocketNotifier>
#include <QWidget>

#include "app/termination_signals.h"

namespace tillsetup {

CloseOnSignals::CloseOnSignals(QWidget& window) : QObject(&window), window_(window) {
    TerminationSignals::install();
    notifier_ = new QSocketNotifier(TerminationSignals::notifier(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        TerminationSignals::drain();
        window_.close();
    });
}

}  // namespace tillsetup

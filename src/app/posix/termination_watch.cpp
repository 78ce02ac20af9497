/*
 * Turns the byte a signal handler writes to a pipe into a call on the Qt event loop.
 */
#include "app/termination_watch.h"

#include <QSocketNotifier>

#include "app/termination_signals.h"

namespace tillsetup {

void watchTermination(QObject& owner, std::function<void()> onRequest) {
    TerminationSignals::install();
    auto* notifier =
        new QSocketNotifier(TerminationSignals::notifier(), QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, &owner,
                     [onRequest = std::move(onRequest)] {
                         // Emptied first, or the still-readable pipe would activate the notifier
                         // again.
                         TerminationSignals::drain();
                         onRequest();
                     });
}

}  // namespace tillsetup

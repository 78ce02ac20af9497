#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWinEventNotifier>

#include "app/termination_signals.h"
#include "app/termination_watch.h"
#include "app/win32/console_events.h"

namespace tillsetup {
namespace {

// The end of the session (log-off, shutdown) asks every window first; it ends the program as
// a console control event does. WM_CLOSE reaches the window as its close box does.
class SessionEndFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType == "windows_generic_MSG" &&
            static_cast<const MSG*>(message)->message == WM_QUERYENDSESSION) {
            win32::requestTermination();
        }
        return false;
    }
};

}  // namespace

void watchTermination(QObject& owner, std::function<void()> onRequest) {
    TerminationSignals::install();
    auto* notifier = new QWinEventNotifier(win32::terminationEvent(), &owner);
    QObject::connect(notifier, &QWinEventNotifier::activated, &owner,
                     [onRequest = std::move(onRequest)] {
                         TerminationSignals::drain();
                         onRequest();
                     });
    auto* filter = new SessionEndFilter;
    QCoreApplication::instance()->installNativeEventFilter(filter);
    QObject::connect(&owner, &QObject::destroyed, [filter] {
        if (auto* app = QCoreApplication::instance()) {
            app->removeNativeEventFilter(filter);
        }
        delete filter;
    });
}

}  // namespace tillsetup

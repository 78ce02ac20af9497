#include "app/close_on_signals.h"

#include <QWidget>

#include "app/termination_watch.h"

namespace tillsetup {

CloseOnSignals::CloseOnSignals(QWidget& window) : QObject(&window), window_(window) {
    watchTermination(*this, [this] { window_.close(); });
}

}  // namespace tillsetup

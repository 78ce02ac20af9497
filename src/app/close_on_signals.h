#pragma once

#include <QObject>

class QWidget;

namespace tillsetup {

// SIGINT and SIGTERM (on Windows: console control events and the end of the session) close the
// window as its close box does: at once when idle, as a confirmed Cancel while the installation
// or the key page's work runs. Installs the signal handlers.
class CloseOnSignals final : public QObject {
    Q_OBJECT
public:
    explicit CloseOnSignals(QWidget& window);

private:
    void closeDialogs();

    QWidget& window_;
};

}  // namespace tillsetup

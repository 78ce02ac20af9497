#pragma once

#include <functional>

class QObject;

namespace tillsetup {

// Calls `onRequest` in the event loop of `owner` whenever the system asks the program to end:
// SIGINT and SIGTERM on POSIX; a console control event or the end of the session on Windows.
// Installs TerminationSignals first; stops with `owner`.
void watchTermination(QObject& owner, std::function<void()> onRequest);

}  // namespace tillsetup

#pragma once

namespace tillsetup {

// SIGINT and SIGTERM as a request to close, in the window and the unattended mode alike. The
// Firebird client library installs handlers of its own on its first attachment; they shut every
// attachment down before passing the signal on, which would fail the installation's next status
// report. So the work takes the signals back (reclaim) whenever it processes its messages.
class TerminationSignals {
public:
    // Installs the handlers once, and ignores SIGXFSZ so that a file-size limit fails a write
    // instead of ending the program; later calls do nothing.
    static void install();
    // Puts the handlers back where a library replaced them; nothing before install().
    static void reclaim();
    // A signal arrived since install().
    [[nodiscard]] static bool received();
    // Readable once a signal arrived (one byte per signal), for an event loop to watch; -1 on
    // Windows, where an event object stands in its place.
    [[nodiscard]] static int notifier();
    // Reads the bytes waiting on notifier().
    static void drain();
};

}  // namespace tillsetup

#pragma once

#include <windows.h>

namespace tillsetup::win32 {

// Signalled (manual reset) once a console control event or the session's end asked the
// program to end; null before TerminationSignals::install().
[[nodiscard]] HANDLE terminationEvent();
// Records a request to end, as a console control event does.
void requestTermination();

}  // namespace tillsetup::win32

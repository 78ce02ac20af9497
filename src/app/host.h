#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/platform.h"

namespace tillsetup {

// What the entry point does differently on each system.

// The OS layer of the machine the program provisions: on POSIX the station image of the
// settings (created or completed first), on Windows this machine itself. Throws
// std::runtime_error when it cannot be prepared.
[[nodiscard]] std::unique_ptr<platform::Platform> openHostPlatform(const Settings& settings);

// The program's name and arguments in UTF-8: `argv` on POSIX; on Windows the wide command line,
// since `argv` there is in the ANSI code page and loses what it cannot hold.
[[nodiscard]] std::vector<std::string> commandLineArguments(int argc, char** argv);

// Keeps the passwords in memory out of core dumps and crash dumps: on POSIX the process is not
// dumpable (no core file, no debugger of the same user attaches) and its core limit is zero; on
// Windows a crash ends the process at once, without the error dialog or a crash report that
// would hold its memory.
void keepMemoryOutOfDumps();

// A new descriptor of the standard output, kept for the progress lines; the standard output
// itself then goes where the standard error goes, for the programs the installation runs.
[[nodiscard]] int takeStandardOutput();

}  // namespace tillsetup

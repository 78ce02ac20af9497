#pragma once

#include "platform/posix/image_services.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/station_image.h"
#include "platform/registry.h"

namespace tillsetup::platform::posix {

// Where the built-in regsvr32 records the libraries it registered: value = the library's Windows
// path, data "1" (registered) or "0" (unregistered).
inline constexpr const char* kRegisteredServersKey =
    "SOFTWARE\\TillSetup Station Image\\Registered Servers";

// Makes "sc" (start, query) and "regsvr32" built-in programs of the image, as they are part of
// Windows. They act on services.ini and registry.ini.
void registerImageBuiltins(PosixProcesses& processes, ImageServices& services, Registry& registry,
                           const StationImage& image);

// The built-in programs themselves; each returns its exit code.
int runSc(const std::vector<std::string>& arguments, ImageServices& services,
          PosixProcesses& processes, const KeepWaiting& keepWaiting);
int runRegsvr32(const std::vector<std::string>& arguments, Registry& registry,
                const StationImage& image);

}  // namespace tillsetup::platform::posix

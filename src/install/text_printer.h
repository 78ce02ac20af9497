#pragma once

#include <string>

#include "platform/printers.h"

namespace tillsetup {

// The driver of the station's text printer.
inline constexpr const char* kTextPrinterDriver = "Generic / Text Only";

// Adds a local printer through the spooler (print processor "WinPrint", data type "RAW", the
// local attribute); true when the spooler created it.
bool AddTextPrinter(platform::Printers& printers, const std::string& printerName,
                    const std::string& portName, const std::string& driverName,
                    const std::string& comment);

}  // namespace tillsetup

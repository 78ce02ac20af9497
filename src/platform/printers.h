#pragma once

#include <cstdint>
#include <string>

namespace tillsetup::platform {

struct PrinterInfo2 {  // the level-2 fields the program sets
    std::string printerName, portName, driverName, comment, printProcessor, dataType;
    std::uint32_t attributes = 0;
};

// The print spooler of this computer.
class Printers {
public:
    virtual ~Printers() = default;

    // Adds a local printer (AddPrinter level 2); false when the spooler refused it.
    virtual bool addPrinter(const PrinterInfo2& printer) = 0;
    // Whether the spooler has a printer of this name (case ignored, as the spooler does).
    [[nodiscard]] virtual bool hasPrinter(const std::string& name) const = 0;
};

}  // namespace tillsetup::platform

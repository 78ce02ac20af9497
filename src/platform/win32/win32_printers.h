#pragma once

#include "platform/printers.h"

namespace tillsetup::platform::win32 {

// The local print spooler (AddPrinterW level 2).
class Win32Printers final : public Printers {
public:
    bool addPrinter(const PrinterInfo2& printer) override;
    [[nodiscard]] bool hasPrinter(const std::string& name) const override;
};

}  // namespace tillsetup::platform::win32
